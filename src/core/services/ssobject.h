#pragma once
// Tssobject: the small base of the service objects (files, file system,
// screen, protocol, downloads, web and mail, printing).
//
// It gives each service a protocol hook it may override, a way to tell every
// open window that something happened, and a wait that keeps the windows
// working. The base class has no global instance of its own.

#include <QEvent>
#include <QString>
#include <cstdint>

namespace melvok {

// Message number of a finished download: the first application message
// number 32768 plus 459. wParam is 1 when the download succeeded, else 0.
inline constexpr std::uint32_t ssMeldungDownloadFertig = 33227;

// What ssMeldunganAlle() posts to each window. The text travels as a copy
// inside the event, never as an address, so a receiver can read it at any
// time after the sender's text is gone.
class TssMeldungEvent : public QEvent {
public:
    TssMeldungEvent(std::uint32_t meldung, std::uint32_t wp, std::int32_t lp,
                    const QString& text);

    // The one event type of these messages (registered on first use).
    static QEvent::Type eventType();

    std::uint32_t meldung() const { return m_meldung; }
    std::uint32_t wParam() const { return m_wp; }
    std::int32_t lParam() const { return m_lp; }
    const QString& text() const { return m_text; }

private:
    std::uint32_t m_meldung;
    std::uint32_t m_wp;
    std::int32_t m_lp;
    QString m_text;
};

// Posts one message to every window. This library knows no windows: the
// screen services install the walk over the application's windows
// (installServicesGlobals()); until then messages go nowhere.
using MeldungsVerteiler = void (*)(std::uint32_t meldung, std::uint32_t wp, std::int32_t lp,
                                   const QString& text);
void installMeldungsVerteiler(MeldungsVerteiler verteiler);

class Tssobject {
public:
    Tssobject() = default;
    virtual ~Tssobject() = default;
    Tssobject(const Tssobject&) = delete;
    Tssobject& operator=(const Tssobject&) = delete;

    // The services' protocol hook. In the base class protocol lines go
    // nowhere; a service that keeps a protocol overrides it.
    virtual void ssProt(const QString& s, bool erzwingen);

    // Posts the message to every window of the application whose native
    // window exists; windows never shown are skipped and not created. Does
    // nothing without a widget application or before the windows' walk is
    // installed. Returns once all are queued.
    void ssMeldunganAlle(std::uint32_t Meldung, std::uint32_t wp, std::int32_t lp,
                         const QString& s);

    // Waits the given time while the windows keep working.
    void waitms(std::int32_t Milliseconds);

    bool sstest = false;
    std::uint8_t commerror = 0;
};

} // namespace melvok
