/*
 * Maps the generic field mask onto the four device rows, and checks that all four device fields
 * hold text before a save.
 */
#include "masterdata/ui/geraetemaske.h"
#include "masterdata/ui/feldmaske.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include <QLineEdit>

GeräteMaske fnc_GeräteMaske(QWidget* w, const char* typ, const char* hersteller, const char* save, const QString& farbe)
{
    // The row order fixes the indices read below: 0 type, 1 manufacturer, 2 serial number, 3 ident
    // number.
    const FeldMaske f = fnc_FeldMaske(
        w, farbe, {{"lbErgoTyp", typ}, {"lbHersteller", hersteller}, {"lbSerNr", "txtSerNr"}, {"lbIdent", "txtIdent"}},
        "Label1", save);
    return GeräteMaske{f.felder[0], f.felder[1], f.felder[2], f.felder[3], f.labels[0], f.labels[1],
                       f.labels[2], f.labels[3], f.zusatz,    f.save,      f.exit};
}

bool fnc_GeräteEingabeVollständig(QLineEdit* typ, QLineEdit* hersteller, QLineEdit* serNr, QLineEdit* ident)
{
    QString liste;
    // Adds a field's name to the list when the field is empty. The second text, with its comma, is
    // used only once something is already listed. Example: type and serial number empty gives
    // "Typ, Serien-Nr.".
    auto fehlt = [&](QLineEdit* t, const char* erstes, const char* weiteres) {
        if (t->text().isEmpty())
            liste += QString::fromUtf8(liste.isEmpty() ? erstes : weiteres);
    };
    fehlt(typ, "Typ", "Typ");
    fehlt(hersteller, " Hersteller", ", Hersteller");
    fehlt(serNr, "Serien-Nr.", ", Serien-Nr.");
    fehlt(ident, " Ident-Nr.", ", Ident-Nr.");
    if (liste.isEmpty())
        return true;
    fnc_Meldung(MeldungStammdaten::GerätDatenUnvollständig, liste);
    return false;
}
