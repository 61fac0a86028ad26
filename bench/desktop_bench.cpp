// What the desktop additions cost each start: taking the one-instance guard (a lock, a
// listening socket, and giving both back at the end) and loading Qt's Polish texts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include "ui/jedna_kopia.h"

namespace {

void BM_JednaKopiaFirstStart(benchmark::State& state) {
    QTemporaryDir dir;
    const auto files = drobinek::Sciezki(dir.path().toLocal8Bit().constData(), ":0", nullptr);
    for (auto _ : state) {
        drobinek::JednaKopia guard(files);
        if (guard.stan() != drobinek::JednaKopia::Stan::Pierwsza) state.SkipWithError("no guard");
    }
}
BENCHMARK(BM_JednaKopiaFirstStart)->Unit(benchmark::kMicrosecond);

void BM_LoadQtPolish(benchmark::State& state) {
    const QString path = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (auto _ : state) {
        QTranslator qt;
        if (!qt.load(QStringLiteral("qtbase_pl"), path)) state.SkipWithError("qtbase_pl missing");
    }
}
BENCHMARK(BM_LoadQtPolish)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
