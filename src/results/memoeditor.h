#pragma once
// The notes editor "Notizen": a text or a text file shown for editing, with
// print, save-as and e-mail as the caller offers them. Files are plain text
// in Windows-1252 with CR LF; a file is never read as formatted text.

#include "ui/forms/hpform.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace melvok {

class ThpBitBtn;

// The file-mode editor: plain text loaded from and saved to Windows-1252
// files, printed page by page into a rectangle of printer pixels.
class TToolsMemoEdit : public QTextEdit {
public:
    explicit TToolsMemoEdit(QWidget* parent = nullptr);
    // The file's text; false when it cannot be read.
    [[nodiscard]] bool LadeDatei(const QString& pfad);
    QStringList Zeilen() const;
    // Prints the whole text into rect on as many pages as it needs; false
    // when the job could not start.
    [[nodiscard]] bool DruckeInRechteck(const QRect& rect, const QString& titel);
};

struct TToolsMemoCtrlRec {
    QString caption_s;
    std::unique_ptr<QStringList> lines;
    QString text_s;
    bool Drucken_en = false;
    bool Speichern_en = false;
    bool EMail_en = false;
    QString Dateiname_s;
    QString hinweistext;
};

class TToolsMemoCtrl;

class TToolsMemoForm : public ThpForm {
public:
    TToolsMemoForm(QWidget* owner, TToolsMemoCtrl* ctrl);

    void DatenInForm(TToolsMemoCtrlRec& r);
    void DatenAusForm(TToolsMemoCtrlRec& r);
    void btnEndexv4Click();
    void btndruckxv3Click();
    void btnSpeichernXv4Click();
    void bkEMailXv4Click();
    void Kopieren1Click();
    void Ausschneiden1Click();
    void Einfgen1Click();
    void Rckgngig7Click();
    // The lines of the editor in view.
    QStringList sichtbareZeilen() const;
    bool dateiModus() const { return m_dateiModus; }

    QString DateiName; // preset name for save and e-mail; filled by nothing
    TToolsMemoCtrl* Ctrl = nullptr;
    QWidget* panelbuttonsxv4 = nullptr;
    QWidget* panelschalter = nullptr;
    ThpBitBtn* bkEMailXv4 = nullptr;
    ThpBitBtn* btndruckxv4 = nullptr;
    ThpBitBtn* btnSpeichernXv4 = nullptr;
    ThpBitBtn* btnEndexv4 = nullptr;
    ThpBitBtn* btnabbruchxv4 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* lhinweistext = nullptr;
    QPlainTextEdit* memo1 = nullptr;
    TToolsMemoEdit* richedit1 = nullptr;
    QMenu* menue = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ordneSchalter();
    bool m_dateiModus = false;
};

class TToolsMemoCtrl {
public:
    TToolsMemoCtrl(QWidget* aowner, const QString& caption, const QStringList* lines, const QString& text,
                   const QString& Dateiname, bool MitSpeichern, bool MitDrucken, bool MitEMail,
                   const QString& EMailAdresse, QRect* Position, const QString& hinweistext);
    // True after OK. A file that cannot be loaded throws.
    bool Execute();
    // Writes an edited file back; false when it could not be written (told).
    [[nodiscard]] bool SpeichereDatei(const QStringList& ts);
    void SpeichereAlsDatei(const QStringList& ts, const QString& idateiname);
    void SendeAlsEMail(const QStringList& ts, const QString& idateiname);
    void Drucke(TToolsMemoEdit* edit, const QString& datname);

    QWidget* aowner = nullptr;
    QString caption;
    bool MitSpeichern = false;
    bool MitDrucken = false;
    bool MitEMail = false;
    QString EMailAdresse;
    QString Dateiname;
    QRect* Position = nullptr; // right and bottom inclusive; owned by the caller
    std::unique_ptr<QStringList> TSSpeichern;
    QString hinweistext;
    QStringList Lines;
    QString Text;
    QString speicherDateiname;
    // The lines of the file as loaded, so OK writes back only a change.
    QStringList geladeneZeilen;

private:
    [[nodiscard]] bool SchreibeDatei(const QString& name);
    void SchreibeUndVersende(const QString& name);
    // The file sent is name, a copy of the text under the name the operator chose.
    void FrageVersandart(const QString& name);
    void VersendeDatei(const QString& name, bool mitAnhang);
};

class TToolsMemoFkt {
public:
    void Drucke(TToolsMemoEdit* edit, const QString& datname);
    void SendeEMailMitAnhang(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen, bool textkopie);
    void SendeEMailEinfach(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen);

private:
    // The full name of the file and the address asked for; false on cancel.
    // With Ordneroffen the file's folder is opened; ordnerZu gets it when
    // no program opened it (said with the mail's answer, see ordnerSagen).
    [[nodiscard]] bool vorbereiten(const QString& Dateiname, const QString& EMailAdresse, bool Ordneroffen, QString& voll,
                     QString& adresse, QString& ordnerZu);
};

extern TToolsMemoFkt* oToolsMemoFkt;

} // namespace melvok
