/*
 * Builds the read-only step grids of the recipe windows and feeds them their rows. Each grid gets
 * its own DatenSteuerung on gDatenbank, tied to the grid's lifetime through a Halter child. The
 * Quelle functions then give that control a statement and refresh it. The final-inspection grid
 * reuses the basic builder and swaps in five columns.
 */
#include "recipes/ui/schrittgitter.h"
#include "kernel/state.h"
#include "recipes/ep_rezepte.h"
#include "platform/datensteuerung.h"
#include "platform/ui/datengitter.h"
#include <QObject>
#include <QTableView>
#include <memory>

namespace {
// Keeps the data control as long as its grid (a child of the grid, so the
// grid lets go of it first).
class Halter : public QObject {
public:
    Halter(QObject* eltern, DatenSteuerung* d) : QObject(eltern), m_d(d) {}

private:
    std::unique_ptr<DatenSteuerung> m_d;
};
}  // namespace

SchrittGitter fnc_SchrittGitter(QWidget* eltern, const char* name, const QString& kindSpalte)
{
    SchrittGitter g;
    g.gitter = fnc_Gitter(eltern, name);
    g.daten = new DatenSteuerung(gDatenbank);
    // The Halter is not kept; as a QObject child of the grid it is deleted with the grid and takes
    // the data control with it.
    new Halter(g.gitter, g.daten);
    g.gitter->setDatenquelle(g.daten);
    g.gitter->setSpalten({QStringLiteral("Prüfschritt"), QStringLiteral("Drehzahl"), QStringLiteral("Leistung"),
                          kindSpalte});
    g.gitter->setSpaltenFüllen(true);
    DatenGitter* gitter = g.gitter;
    // The speed column is right-aligned once the grid has the focus.
    gitter->beiFokus = [gitter] { gitter->setSpaltenAusrichtung(1, Qt::AlignRight | Qt::AlignVCenter); };
    return g;
}

void fnc_SchrittQuelle(DatenSteuerung& daten, const SchrittAbfrage& abfrage)
{
    daten.setDatenbank(gDatenbank);
    // An empty statement empties the control and skips the refresh.
    if (abfrage.sql.isEmpty()) {
        daten.leeren();
        return;
    }
    daten.setRecordSource(abfrage.sql, abfrage.params);
    daten.Refresh();
}

SchrittGitter fnc_EPSchrittGitter(QWidget* eltern, const char* name)
{
    SchrittGitter g = fnc_SchrittGitter(eltern, name, QStringLiteral("SSCode"));
    // Replaces the four columns set by fnc_SchrittGitter with five, adding MessSchritte after
    // SSCode.
    g.gitter->setSpalten({QStringLiteral("Prüfschritt"), QStringLiteral("Drehzahl"), QStringLiteral("Leistung"),
                          QStringLiteral("SSCode"), QStringLiteral("MessSchritte")});
    return g;
}

void fnc_EPSchrittQuelle(DatenSteuerung& daten, int32_t rezeptID, bool puffer)
{
    daten.setDatenbank(gDatenbank);
    // The recipe id is the statement's only parameter; puffer chooses which table it reads.
    daten.setRecordSource(fnc_EPSchrittSQL(puffer), {rezeptID});
    daten.Refresh();
}
