// Operations of the log window that its live checks, its save road and the
// later window work fill in; until then each does nothing. Each entry leaves
// this file when its real one is written.
#include "contestlog/window/contlogstd.h"

#include "contest/rules/contlogalle.h"
#include "contest/tables/dbcontest.h"
#include "contestlog/helfer/contlogfenster.h"


namespace melvok {



// built with the window geometry
void TContestLogStd::ScaleCont() {}
// built with the window geometry
void TContLogFenster::setzeumaufgross(QWidget* c, double faktor) { (void)c; (void)faktor; }

} // namespace melvok
