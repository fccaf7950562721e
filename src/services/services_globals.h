#pragma once
// The global objects of the service library (screen, printer, internet
// download, web and mail, file service) and how each is made.

namespace melvok {

// Fills the slots of oScreenSS, oPrintSS, oInetSS, oWebSS and oFileBaseSS in
// the start-up list and installs the walk that posts the services' messages
// to the application's windows.
void installServicesGlobals();

} // namespace melvok
