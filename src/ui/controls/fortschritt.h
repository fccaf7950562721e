#pragma once
// The progress window: a text line and a bar for the current item,
// optionally a second line and bar for the whole job, count texts, an
// optional Cancel button and an optional throughput chart. The caller
// drives it through TFortschrittWinCtrl from inside its own work loop; the
// window changes only when the caller updates it.

#include "core/hooks.h"
#include "ui/controls/hppanel.h"
#include "ui/forms/hpform.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;

namespace melvok {

class TFortschrittWinCtrl;

struct TFortschrittWinRec {
    QString caption_text;
    QString lwaseinzeln_s;
    QString lwasgesamt_s;
    QString lanzeinzeln_s;
    QString lanzgesamt_s;
    std::int32_t FortschrittEinzeln_max = 0;
    std::int32_t FortschrittGesamt_max = 0;
    bool MitAbbruch = false;
    bool MitGrafik = false;
    bool MitGesamt = false;
};

// The chart area: a picture that shows its bitmap.
class TFortschrittBild : public QWidget {
public:
    explicit TFortschrittBild(QWidget* parent) : QWidget(parent) {}
    QImage Picture;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TFortschrittWinForm : public ThpForm {
public:
    TFortschrittWinForm(QWidget* owner, TFortschrittWinCtrl* ctrl);

    void DatenInForm(const TFortschrittWinRec& R);
    void UpdateAnzeige(const QString& lwaseinzeln, const QString& lanzeinzeln, const QString& lwasgesamt,
                       const QString& lanzgesamt, std::int64_t ProgressposEinzeln, std::int64_t ProgressposGesamt,
                       bool& Abbruch, std::int32_t NeuprogressmaxEinzeln, std::int32_t NeuprogressmaxGesamt);
    void ResetAbbruch() { Abbruchverlangt = false; }

    ThpPanel* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QProgressBar* fortschritteinzeln = nullptr;
    TFortschrittBild* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lwaseinzeln = nullptr;
    QProgressBar* fortschrittgesamt = nullptr;
    QLabel* lwasgesamt = nullptr;
    QLabel* lanzeinzeln = nullptr;
    QLabel* lanzgesamt = nullptr;

    TFortschrittWinCtrl* Ctrl = nullptr;
    bool Abbruchverlangt = false;
    bool mitgrafik = false;
    std::int32_t lastprogresspos = 0;
    std::uint16_t startzeith = 0, startzeitm = 0, startzeits = 0, startzeitu = 0;
    std::uint16_t lastaktzeith = 0, lastaktzeitm = 0, lastaktzeits = 0, lastaktzeitu = 0;
    std::uint16_t lastaktzeit2h = 0, lastaktzeit2m = 0, lastaktzeit2s = 0, lastaktzeit2u = 0;
    std::int32_t imgx = 0, imgy = 0;
    double skaly = 0;
    std::vector<QPointF> punkte;

private:
    void FormCreate();
    void Button1Click() { Abbruchverlangt = true; }
    void GrafikSchritt(std::int64_t pos, std::int32_t neumax);
    void GrafikStart();
};

// The controller; also the progress window the lower layers create through
// createProgressWindow().
class TFortschrittWinCtrl : public ProgressWindow {
public:
    TFortschrittWinCtrl() = default;
    ~TFortschrittWinCtrl() override;

    void Init(QWidget* aowner, const QString& Caption, const QString& lwaseinzeln, qint64 ProgressmaxEinzeln,
              bool MitAbbruch, bool modal, bool mitgrafik) override;
    void InitMitGesamt(QWidget* aowner, const QString& Caption, const QString& lwaseinzeln,
                       const QString& lanzeinzeln, const QString& lwasgesamt, const QString& lanzgesamt,
                       qint64 ProgressmaxEinzeln, qint64 ProgressmaxGesamt, bool MitAbbruch, bool modal) override;
    bool Execute() override;
    void UpdateAnzeige(const QString& lwaseinzeln, qint64 ProgressposEinzeln, bool& Abbruch,
                       qint64 NeuprogressmaxEinzeln) override;
    void UpdateAnzeigeMitGesamt(const QString& lwaseinzeln, const QString& lanzeinzeln, const QString& lwasgesamt,
                                const QString& lanzgesamt, qint64 ProgressposEinzeln, qint64 ProgressposGesamt,
                                bool& Abbruch, qint32 NeuprogressmaxEinzeln, qint32 NeuprogressmaxGesamt) override;
    QProgressBar* getProgressEinzeln() const override;
    QProgressBar* getProgressGesamt() const override;
    QLabel* GetLabelAnzEinzeln() const override;
    QLabel* GetLabelAnzGesamt() const;
    void Bringtofront();
    void DatenInRec(TFortschrittWinRec& R) const;
    // Runs the pending events while the caller's job waits; of the user's
    // input only the cancel button (and Esc) gets through. Sets Abbruch
    // when a cancel is asked for.
    void PumpeNurAbbruch(bool& Abbruch);

    QPointer<QWidget> aowner;
    QString caption;
    QString lwaseinzeln, lanzeinzeln, lwasgesamt, lanzgesamt;
    std::int64_t ProgressmaxEinzeln = 0;
    std::int64_t ProgressmaxGesamt = 0;
    bool MitAbbruch = false;
    bool modal = false;
    bool MitGrafik = false;
    bool MitGesamt = false;
    // The window from Execute until the controller goes; a guarded pointer,
    // so a window closed by other means never leaves it dangling.
    QPointer<TFortschrittWinForm> FortschrittWinForm;
};

// Runs the pending events while a job waits beneath on the stack (often
// with a write batch open): windows repaint and timers run, but of the
// user's input only what goes to the cancel button abbruch (Esc anywhere and
// the close box of fenster press it) or to a message window the job opens
// itself gets through; all other input is dropped.
void PumpeMitNurAbbruch(QWidget* fenster, QAbstractButton* abbruch);

// Makes TFortschrittWinCtrl what createProgressWindow() returns.
void installFortschrittWindow();

} // namespace melvok
