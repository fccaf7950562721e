#include "core/hooks.h"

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
} // namespace

SetupsView& setupsView() { return g_setupsView ? *g_setupsView : defaultSetupsView(); }
void installSetupsView(SetupsView* view) { g_setupsView = view; }

UserDialogs& userDialogs() { return g_userDialogs ? *g_userDialogs : defaultUserDialogs(); }
void installUserDialogs(UserDialogs* dialogs) { g_userDialogs = dialogs; }

const QString& isamPathPrefix() { return isamPathPrefixStorage(); }
void setIsamPathPrefix(const QString& folder) { isamPathPrefixStorage() = folder; }

} // namespace melvok
