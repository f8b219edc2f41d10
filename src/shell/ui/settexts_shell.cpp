#include "shell/ui/settexts_shell.h"
#include "devices/modcom.h"
#include "shell/frmDesktop.h"
#include "shell/frmLogin.h"
#include "shell/frmMotorDrehR.h"
#include "shell/frmSplash.h"
#include "kernel/state.h"
#include "texts/tables_shell.h"
#include "texts/ui/textapply.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

void fnc_SetTexts_frmSplash()
{
    fnc_TexteAnwenden(form<frmSplash>(), texte_frmSplash(), gSprache);
}

void fnc_SetTexts_frmLogin()
{
    fnc_TexteAnwenden(form<frmLogin>(), texte_frmLogin(), gSprache);
}

void fnc_SetTexts_frmDesktop()
{
    const int sprache = gSprache;
    if (sprache != 1 && sprache != 2)
        return;
    auto& f = form<frmDesktop>();

    // 1. The working standard.
    f.txtNormal->setText(fnc_TextNormal(sprache, gNormal, gNormalSerienNr));

    // 2. Button captions, 3. the direction word, 4.-6. tool tips, menus, labels and frames.
    const TextTabelle& t = texte_frmDesktop();
    const auto ersteNachKnöpfen = std::find_if(t.begin(), t.end(), [](const TextZeile& z) {
        return z.art != TextArt::Caption || QByteArray(z.control).startsWith("pb") == false;
    });
    fnc_TexteAnwenden(f, TextTabelle(t.begin(), ersteNachKnöpfen), sprache);
    {
        // While the motor's state is unknown the label says so, in the new language.
        const QString neu = gMotorUnbekannt ? fnc_MotorUnbekanntText(sprache)
                                            : fnc_DrehrichtungÜbersetzen(f.lbDrehrichtung->text(), sprache);
        if (neu != f.lbDrehrichtung->text())
            f.lbDrehrichtung->setText(neu);
    }
    fnc_TexteAnwenden(f, TextTabelle(ersteNachKnöpfen, t.end()), sprache);

    // 7. The lever-arm frame with the due date.
    f.FrHebelarm->setTitle(fnc_TextHebelarmFällig(sprache, gHebelarmKalFällig));
}

void fnc_SetTexts_frmMotorDrehR()
{
    fnc_TexteAnwenden(form<frmMotorDrehR>(), texte_frmMotorDrehR(), gSprache);
}

const FensterTexteListe& fensterTexte_shell()
{
    static const FensterTexteListe liste{
        {"frmSplash", &texte_frmSplash, &fnc_SetTexts_frmSplash, &fnc_FensterLaden<frmSplash>},
        {"frmLogin", &texte_frmLogin, &fnc_SetTexts_frmLogin, &fnc_FensterLaden<frmLogin>},
        {"frmDesktop", &texte_frmDesktop, &fnc_SetTexts_frmDesktop, &fnc_FensterLaden<frmDesktop>},
        {"frmMotorDrehR", &texte_frmMotorDrehR, &fnc_SetTexts_frmMotorDrehR, &fnc_FensterLaden<frmMotorDrehR>},
    };
    return liste;
}

void fnc_SpracheUmschalten(int sprache)
{
    gSprache = sprache;
    // Relabels the main window only while it is loaded; never loads it.
    if (istGeladen<frmDesktop>())
        fnc_SetTexts_frmDesktop();
}
