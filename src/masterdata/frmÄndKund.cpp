#include "masterdata/frmÄndKund.h"
#include "masterdata/frmKunden.h"
#include "masterdata/meldungen.h"
#include "masterdata/stammdaten.h"
#include "masterdata/ui/kundenmaske.h"
#include "shell/state.h"
#include "texts/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmÄndKund::frmÄndKund()
{
    setObjectName("frmÄndKund");
    const auto m = fnc_KundenMaske(this, "pbSave", QStringLiteral("rgb(255, 255, 192)"));
    txtKundenname = m.name;
    txtStraße = m.straße;
    txtOrt = m.ort;
    txtPLZ = m.plz;
    lbKundenname = m.lbName;
    lbStraße = m.lbStraße;
    lbOrt = m.lbOrt;
    lbPLZ = m.lbPLZ;
    pbSave = m.save;
    pbexit = m.exit;
    setCancelButton(pbexit);
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmÄndKund::Form_Load()
{
    fnc_SetTexts_frmÄndKund();
    if (istGeladen<frmKunden>()) {
        auto& k = form<frmKunden>();
        k.setEnabled(false);
        txtKundenname->setText(k.cmbKundenname->currentText());
        txtOrt->setText(k.cmbOrt->currentText());
        txtStraße->setText(k.txtStraße->text());
        txtPLZ->setText(k.txtPLZ->text());
    }
    pbSave->setEnabled(!txtKundenname->text().isEmpty());
}

void frmÄndKund::Form_Unload(bool&)
{
    if (istGeladen<frmKunden>())
        form<frmKunden>().setEnabled(true);
}

void frmÄndKund::fnc_UpdateKunde()
{
    try {
        if (txtKundenname->text().isEmpty()) {
            fnc_Meldung(mb::Information, QStringLiteral(" Keine Daten zum Speichern vorhanden! "), QStringLiteral("Meldung"),
                        QStringLiteral(" No data to be saved! "), QStringLiteral("MESSAGE"));
            return;
        }
        for (auto* t : {txtStraße, txtPLZ, txtOrt})
            t->setText(fnc_LeerAlsBlank(t->text()));
        fnc_KundeÄndern(*gDatenbank, gKundenID,
                        Kunde{gKundenID, txtKundenname->text(), txtStraße->text(), txtPLZ->text(), txtOrt->text()});
        fnc_Meldung(mb::Information, QStringLiteral(" Daten wurden geändert. "), QStringLiteral(" Bestätigung"),
                    QStringLiteral(" Data have been changed!"), QStringLiteral("Confirmation"));
    } catch (const AppError& e) {
        fnc_StammdatenFehler(QStringLiteral("1140"), e);
    }
}

void frmÄndKund::pbSave_Click()
{
    fnc_UpdateKunde();
    if (istGeladen<frmKunden>()) {
        auto& k = form<frmKunden>();
        k.cmbKundenname->setEditText(txtKundenname->text());
        k.txtStraße->setText(txtStraße->text());
        k.cmbOrt->setEditText(txtOrt->text());
        k.txtPLZ->setText(txtPLZ->text());
    }
    Unload();
}

void frmÄndKund::pbexit_Click() { Unload(); }
