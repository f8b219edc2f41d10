// gendata FILE [customers [protocols]]: fills FILE (created with the
// program's schema when missing) with test data of years of use.
#include "gendata.h"
#include "texts/fehlertexte.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Errors the program's code reports are told in the program's words.
    fnc_FehlertexteEinrichten();
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: gendata FILE [customers [protocols]]\n");
        return 2;
    }
    GenUmfang u;
    if (a.size() > 2)
        u.kunden = a[2].toInt();
    if (a.size() > 3)
        u.protokolle = a[3].toInt();
    QElapsedTimer t;
    t.start();
    try {
        const GenErgebnis e = fnc_TestdatenDatei(a[1], u);
        std::printf("%d customers, %d devices, %d protocols, %lld measured values, %lld safety checks, "
                    "%lld blood-pressure rows, %d recipes with %lld steps, %d final inspections with %lld steps"
                    " in %lld ms\n",
                    e.kunden, e.geräte, e.protokolle, e.messwerte, e.sicherheit, e.blutdruck, e.rezepte,
                    e.rezeptSchritte, e.epProtokolle, e.epSchritte, (long long)t.elapsed());
    } catch (const AppError& err) {
        std::fprintf(stderr, "gendata: %d %s\n", err.nummer(), err.what());
        return 1;
    }
    return 0;
}
