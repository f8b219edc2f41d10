/*
 * Shared part of the two customer dialogs. The constructor builds the four fields and both buttons
 * through the field mask, then wires the buttons to pure virtual click handlers. The helpers check
 * and normalise the input, test the name against the database and write results into the customer
 * window. Those that touch that window return at once when it is not loaded.
 */
#include "masterdata/ui/kundenmaske.h"
#include "masterdata/frmKunden.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "platform/ui/controls.h"
#include "masterdata/ui/feldmaske.h"
#include "kernel/state.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

KundenDialog::KundenDialog(const char* name, const QString& farbe)
{
    setObjectName(QString::fromUtf8(name));
    const FeldMaske m = fnc_FeldMaske(this, farbe,
                                      {{"lbKundenname", "txtKundenname"},
                                       {"lbStraße", "txtStraße"},
                                       {"lbOrt", "txtOrt"},
                                       {"lbPLZ", "txtPLZ"}},
                                      nullptr, "pbSave");
    txtKundenname = m.felder[0];
    txtStraße = m.felder[1];
    txtOrt = m.felder[2];
    txtPLZ = m.felder[3];
    lbKundenname = m.labels[0];
    lbStraße = m.labels[1];
    lbOrt = m.labels[2];
    lbPLZ = m.labels[3];
    pbSave = m.save;
    pbexit = m.exit;
    setCancelButton(pbexit);
    // The lambdas call the virtual handlers, so each derived dialog's own save and exit code runs.
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void KundenDialog::Form_Unload(bool&)
{
    if (istGeladen<frmKunden>())
        form<frmKunden>().setEnabled(true);
}

bool KundenDialog::eingabeVorbereiten()
{
    if (txtKundenname->text().isEmpty()) {
        // An empty name stops here, before anything is normalised or written back; a name of
        // blanks counts as text.
        fnc_Meldung(MeldungStammdaten::KeineDatenZumSpeichern);
        return false;
    }
    txtKundenname->setText(fnc_NameNormiert(txtKundenname->text()));
    for (auto* t : {txtStraße, txtOrt, txtPLZ})
        t->setText(fnc_LeerAlsBlank(t->text()));
    return true;
}

bool KundenDialog::nameFrei(int32_t außer)
{
    // The customer with id außer is left out of the test, so a customer's own name does not count
    // as taken.
    if (!fnc_KundeExistiert(*gDatenbank, txtKundenname->text(), außer))
        return true;
    fnc_Meldung(MeldungStammdaten::KundeExistiert);
    txtKundenname->clear();
    txtKundenname->setFocus();
    return false;
}

void KundenDialog::fnc_RefillCmbKundenname()
{
    if (!istGeladen<frmKunden>())
        return;
    auto& k = form<frmKunden>();
    try {
        // The box is emptied before the query. If the query raises, the box stays empty and the
        // error is shown as 1052.
        fnc_ListeLeeren(k.cmbKundenname);
        const QStringList namen = fnc_KundenNamenSortiert(*gDatenbank);
        fnc_ListeAnhängen(k.cmbKundenname, namen);
        // The count line gets the number of names read, so it matches the list just filled.
        k.fnc_Anzahl(int(namen.size()));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1052"), e, mb::Question);
    }
}

void KundenDialog::fnc_RefillCmbOrt()
{
    if (!istGeladen<frmKunden>())
        return;
    auto& k = form<frmKunden>();
    try {
        fnc_ListeLeeren(k.cmbOrt);
        fnc_ListeAnhängen(k.cmbOrt, fnc_KundenOrte(*gDatenbank));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1051"), e, mb::Question);
    }
}

void KundenDialog::insKundenfenster()
{
    if (!istGeladen<frmKunden>())
        return;
    auto& k = form<frmKunden>();
    k.cmbKundenname->setEditText(txtKundenname->text());
    k.cmbOrt->setEditText(txtOrt->text());
    k.txtPLZ->setText(txtPLZ->text());
    k.txtStraße->setText(txtStraße->text());
}
