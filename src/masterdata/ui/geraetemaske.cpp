#include "masterdata/ui/geraetemaske.h"
#include "masterdata/ui/feldmaske.h"

GeräteMaske fnc_GeräteMaske(QWidget* w, const char* typ, const char* hersteller, const char* save, const QString& farbe)
{
    const FeldMaske f = fnc_FeldMaske(
        w, farbe, {{"lbErgoTyp", typ}, {"lbHersteller", hersteller}, {"lbSerNr", "txtSerNr"}, {"lbIdent", "txtIdent"}},
        "Label1", save);
    return GeräteMaske{f.felder[0], f.felder[1], f.felder[2], f.felder[3], f.labels[0], f.labels[1],
                       f.labels[2], f.labels[3], f.zusatz,    f.save,      f.exit};
}
