#include "core/hooks.h"

#include <QPointer>
#include <QWidget>

namespace melvok {
namespace {
SetupsView* g_setupsView = nullptr;
UserDialogs* g_userDialogs = nullptr;

// Function-local statics: made on first use, never at load.
SetupsView& defaultSetupsView()
{
    static SetupsView view;
    return view;
}
UserDialogs& defaultUserDialogs()
{
    static UserDialogs dialogs;
    return dialogs;
}
QString& isamPathPrefixStorage()
{
    static QString prefix;
    return prefix;
}
// QPointer: a main window that is destroyed reads as nullptr at once.
QPointer<QWidget>& hauptSkalFormStorage()
{
    static QPointer<QWidget> form;
    return form;
}
LayoutStyles* g_layoutStyles = nullptr;
LayoutStyles& defaultLayoutStyles()
{
    static LayoutStyles styles;
    return styles;
}
ProgressWindowFactory& progressWindowFactoryStorage()
{
    static ProgressWindowFactory factory;
    return factory;
}
} // namespace

SetupsView& setupsView() { return g_setupsView ? *g_setupsView : defaultSetupsView(); }
void installSetupsView(SetupsView* view) { g_setupsView = view; }

UserDialogs& userDialogs() { return g_userDialogs ? *g_userDialogs : defaultUserDialogs(); }
void installUserDialogs(UserDialogs* dialogs) { g_userDialogs = dialogs; }

const QString& isamPathPrefix() { return isamPathPrefixStorage(); }
void setIsamPathPrefix(const QString& folder) { isamPathPrefixStorage() = folder; }

QWidget* hauptSkalForm() { return hauptSkalFormStorage().data(); }
void setHauptSkalForm(QWidget* form) { hauptSkalFormStorage() = form; }

LayoutStyles& layoutStyles() { return g_layoutStyles ? *g_layoutStyles : defaultLayoutStyles(); }
void installLayoutStyles(LayoutStyles* styles) { g_layoutStyles = styles; }

std::unique_ptr<ProgressWindow> createProgressWindow()
{
    if (const auto& factory = progressWindowFactoryStorage()) {
        if (auto window = factory())
            return window;
    }
    return std::make_unique<ProgressWindow>();
}
void installProgressWindowFactory(ProgressWindowFactory factory)
{
    progressWindowFactoryStorage() = std::move(factory);
}

} // namespace melvok
