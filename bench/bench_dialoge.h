#pragma once
// The message windows of a benchmark that drives the log window: every
// question is answered Yes, and an error message means the step measured
// failed, so the benchmark stops and says so.
#include "bench_pruefe.h"
#include "core/hooks.h"

#include <QString>

#include <cstdio>

namespace melvok {

struct BenchJaDialoge : UserDialogs {
    bool hpJaNeinFrage(const QString&, const QString&, const QString&, bool) override { return true; }
    void hpFehler(const QString& t) override
    {
        std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData());
        benchPruefe(false, "no error message");
    }
};

inline BenchJaDialoge& benchJaDialoge()
{
    static BenchJaDialoge d;
    return d;
}

} // namespace melvok
