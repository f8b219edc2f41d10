/*
 * Shows the program's HTML help in one help window and puts F1 on it everywhere. An
 * application-wide event filter catches F1, takes the object name of the window it was pressed in,
 * maps it to a page through a fixed table and calls fnc_HilfeZeigen. That function looks for the
 * page in the requested language's help folder, then in the German one, falls back to index.html,
 * and reuses the single window held in a QPointer. The language is read through a function that
 * fnc_HilfeTasteEinrichten stores; that call must come after the QApplication exists, or no filter
 * is installed.
 */
#include "platform/ui/helpwindow.h"
#include "platform/messages.h"
#include "platform/ui/bildschirm.h"
#include "platform/ui/window.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <functional>
#include <map>

namespace {

// The QPointer turns null on its own once the window is deleted (it deletes itself on close), so
// the next fnc_HilfeZeigen builds a new one.
QPointer<HilfeFenster>& instanz()
{
    static QPointer<HilfeFenster> f;
    return f;
}

// Where the program's language is read when F1 opens the help (2 English,
// any other value German); German until the program hands in its own.
std::function<int()>& spracheQuelle()
{
    // Returns 0, which sprachKürzel turns into "de".
    static std::function<int()> q = [] { return 0; };
    return q;
}

QString sprachKürzel(int sprache) { return sprache == 2 ? QStringLiteral("en") : QStringLiteral("de"); }

// Order of the search: help next to the executable, ../help, the share folder, then the folder
// given at build time by TAMRIX_HELP_DIR. The first three are skipped when the application folder
// is unknown.
QStringList kandidaten()
{
    QStringList l;
    const QString exe = QCoreApplication::applicationDirPath();
    if (!exe.isEmpty()) {
        l << exe + QStringLiteral("/help") << exe + QStringLiteral("/../help")
          << exe + QStringLiteral("/../share/tamrix408/help");
    }
#ifdef TAMRIX_HELP_DIR
    l << QStringLiteral(TAMRIX_HELP_DIR);
#endif
    return l;
}

class HilfeTaste : public QObject {
public:
    using QObject::QObject;
    // Auto-repeated F1 is ignored, so holding the key does not reload the page over and over.
    // Returning true swallows the key, so no control sees F1.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1
            && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            QString name;
            if (Fenster* f = Fenster::activeWindow())
                name = f->objectName();
            // The window the key was pressed in wins over the active Fenster, unless it has no
            // name or is the help window itself; then the active Fenster's page stays, or
            // index.html when there is none.
            if (auto* w = qobject_cast<QWidget*>(o); w && w->window() && !w->window()->objectName().isEmpty()
                                                    && w->window() != instanz().data())
                name = w->window()->objectName();
            fnc_HilfeZeigen(spracheQuelle()(), fnc_HilfeSeiteFür(name));
            return true;
        }
        return false;
    }
};

}  // namespace

HilfeFenster::HilfeFenster()
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowFlags(Qt::Window);
    // Closing destroys the window, which clears instanz().
    setAttribute(Qt::WA_DeleteOnClose);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(true);
    pbZurück = new QPushButton(this);
    pbZurück->setObjectName(QStringLiteral("pbZurück"));
    pbInhalt = new QPushButton(this);
    pbInhalt->setObjectName(QStringLiteral("pbInhalt"));
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(pbZurück);
    knöpfe->addWidget(pbInhalt);
    knöpfe->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(knöpfe);
    l->addWidget(browser);
    QObject::connect(pbZurück, &QPushButton::clicked, browser, &QTextBrowser::backward);
    // Back is enabled only while the browser has history, so it starts disabled.
    QObject::connect(browser, &QTextBrowser::backwardAvailable, pbZurück, &QPushButton::setEnabled);
    QObject::connect(pbInhalt, &QPushButton::clicked, this, [this] {
        // Goes to index.html in the folder of the page shown, so Contents stays in the language
        // actually displayed, German included when the page fell back to it.
        browser->setSource(QUrl::fromLocalFile(QFileInfo(browser->source().toLocalFile()).dir().filePath(QStringLiteral("index.html"))));
    });
    QObject::connect(browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser->documentTitle()); });
    pbZurück->setEnabled(false);
    // Esc and the platform's close key put the help away.
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        new QShortcut(k, this, [this] { close(); });
    resize(720, 600);
}

void HilfeFenster::zeige(const QString& datei, int sprache)
{
    const bool en = sprache == 2;
    // The labels are set on every call, so a window reused after the language changed shows its
    // buttons in the new one.
    pbZurück->setText(en ? QStringLiteral("&Back") : QStringLiteral("&Zurück"));
    pbInhalt->setText(en ? QStringLiteral("&Contents") : QStringLiteral("&Inhalt"));
    browser->setSource(QUrl::fromLocalFile(datei));
    setWindowTitle(browser->documentTitle());
}

QString fnc_HilfeVerzeichnis(const QString& sprache)
{
    for (const QString& k : kandidaten()) {
        const QString d = QDir(k).filePath(sprache);
        if (QFileInfo::exists(QDir(d).filePath(QStringLiteral("index.html"))))
            return QDir(d).canonicalPath();
    }
    return QString();
}

QString fnc_HilfeSeiteFür(const QString& fensterName)
{
    static const std::map<QString, QString> seiten = {
        {"frmSplash", "start.html"}, {"frmLogin", "start.html"},
        {"frmDesktop", "main.html"},
        {"frmKunden", "customers.html"}, {"frmNeuKunde", "customers.html"}, {"frmÄndKund", "customers.html"},
        {"frmLöschKunde", "customers.html"}, {"frmGerät", "customers.html"}, {"frmNeuGerät", "customers.html"},
        {"frmÄndGerät", "customers.html"}, {"frmLöschGerät", "customers.html"}, {"frmToleranzen", "customers.html"},
        {"frmRezepte", "recipes.html"}, {"frmNeuRezept", "recipes.html"}, {"frmÄndRez", "recipes.html"},
        {"frmRezeptKopie", "recipes.html"}, {"frmEPRezepte", "recipes.html"}, {"frmEPÄndRez", "recipes.html"},
        {"frmEPNeuRezept", "recipes.html"},
        {"frmMotorDrehR", "motor.html"}, {"frmEinlaufen", "motor.html"}, {"frmInterface", "motor.html"},
        {"frmSecondInterface", "motor.html"}, {"frmTest", "motor.html"},
        {"frmStatMessen", "calibration.html"}, {"frmVorStatNPK", "calibration.html"},
        {"frmNachStatNPK", "calibration.html"}, {"frmKalibrierung", "calibration.html"},
        {"frmMomentKal", "calibration.html"}, {"frmOberfl", "calibration.html"}, {"frmHistory", "calibration.html"},
        {"frmMessen", "measuring.html"}, {"frmMessenEP", "measuring.html"}, {"frmProtokollNr", "measuring.html"}, {"frmProtokollNr_1", "measuring.html"},
        {"frmMeldung", "measuring.html"}, {"frmGraphLite", "measuring.html"}, {"frmSetScale", "measuring.html"},
        {"frmBericht", "reports.html"}, {"frmBericht1", "reports.html"}, {"frmPrinterPDF", "reports.html"},
        {"frmBerichtSichern", "reports.html"}, {"frmDeleteExtended", "reports.html"},
        {"frmSecControl", "safety.html"}, {"frmBlutdruck", "safety.html"}, {"frmBlutdruckAbfrage", "safety.html"},
        {"frmRefresh", "database.html"}, {"frmSort", "database.html"},
    };
    auto it = seiten.find(fensterName);
    // Unknown names, the empty one included, get the contents page.
    return it == seiten.end() ? QStringLiteral("index.html") : it->second;
}

void fnc_HilfeZeigen(int sprache, const QString& seite)
{
    QString datei;
    // When German is requested, German is simply tried twice.
    for (const QString& kürzel : {sprachKürzel(sprache), QStringLiteral("de")}) {
        const QString dir = fnc_HilfeVerzeichnis(kürzel);
        if (dir.isEmpty())
            continue;
        // Only the file name of `seite` is kept, so a path in it cannot leave the help folder.
        const QString kandidat = QDir(dir).filePath(QFileInfo(seite).fileName());
        if (QFileInfo::exists(kandidat)) {
            datei = kandidat;
            break;
        }
        // A missing page only remembers this folder's index.html; the loop goes on, and a German
        // copy of the page replaces it. English asked, motor.html only in German: the German page.
        // Missing in both: the English index.html.
        if (datei.isEmpty())
            datei = QDir(dir).filePath(QStringLiteral("index.html"));
    }
    if (datei.isEmpty()) {
        // German for 1, English for 2, empty texts for any other language.
        auto text = [sprache](const char* deutsch, const char* englisch) {
            return QString::fromUtf8(sprache == 1 ? deutsch : sprache == 2 ? englisch : "");
        };
        MsgBox(text("Die Hilfe ist nicht installiert (Ordner \"help\" neben dem Programm).",
                    "The help is not installed (folder \"help\" next to the program)."),
               mb::Exclamation, text("Hilfe", "Help"));
        return;
    }
    // Only a new window is centred; one already open keeps the place the user gave it.
    const bool neu = !instanz();
    if (neu)
        instanz() = new HilfeFenster;
    HilfeFenster* f = instanz();
    f->zeige(datei, sprache);
    // A new help window opens in the middle of the screen, made smaller where
    // the screen is smaller than the window with its title bar.
    if (neu)
        fnc_ZentrierenAufBildschirm(f);
    f->show();
    // raise and activateWindow bring a window that is already open in front of the program's
    // windows.
    f->raise();
    f->activateWindow();
}

HilfeFenster* fnc_HilfeFenster()
{
    return instanz().data();
}

void fnc_HilfeTasteEinrichten(std::function<int()> sprache)
{
    // The filter is installed once; later calls only replace the language source, and an empty
    // function keeps the one set before.
    static HilfeTaste* taste = nullptr;
    if (sprache)
        spracheQuelle() = std::move(sprache);
    // Without an application object nothing is installed and `taste` stays null, so a later call
    // can still install the filter.
    if (taste || !qApp)
        return;
    taste = new HilfeTaste(qApp);
    qApp->installEventFilter(taste);
}
