// The operator of the real program in a test that starts it as a program of
// its own (tests/app): a Qt plugin that the program loads through its
// environment (QT_QPA_GENERIC_PLUGINS=tamrixbediener, QT_PLUGIN_PATH at the
// folder above generic/), so that the program runs exactly as built, from
// its own main. It links Qt only, none of the program's code.
//
// - Every message box the program shows is written to standard output as one
//   line "kasten <title> <text>" (each percent-encoded), then answered with
//   its default button.
// - TAMRIX_BEDIENER_SCHRITTE holds steps, separated by ";", done in their
//   order, each once its window is shown and its control is visible and
//   enabled (and no other modal window is open): "frmLogin/txtUserName=Name"
//   types the name into the field, "frmLogin/pbOK" clicks the button. Each
//   done step is written as "schritt <step>".
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void schreibe(const QByteArray& zeile)
{
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Bediener : public QObject {
public:
    Bediener()
    {
        for (const QString& s : qEnvironmentVariable("TAMRIX_BEDIENER_SCHRITTE").split(u';', Qt::SkipEmptyParts))
            m_schritte << s.trimmed();
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(o))
                kastenBeantworten(box);
        }
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::EnabledChange)
            weiterBald();
        return false;
    }

private:
    void kastenBeantworten(QMessageBox* box)
    {
        schreibe("kasten " + box->windowTitle().toUtf8().toPercentEncoding() + ' ' +
                 box->text().toUtf8().toPercentEncoding());
        // Answered once the box runs its own event loop.
        QTimer::singleShot(0, box, [box] {
            if (QPushButton* b = box->defaultButton())
                b->click();
            else if (QAbstractButton* esc = box->escapeButton())
                esc->click();
            else
                box->reject();
        });
    }

    void weiterBald()
    {
        if (m_schritte.isEmpty() || m_bald)
            return;
        m_bald = true;
        QTimer::singleShot(0, this, [this] {
            m_bald = false;
            weiter();
        });
    }

    // The next step, when its control is there to be used.
    void weiter()
    {
        if (m_schritte.isEmpty())
            return;
        const QString schritt = m_schritte.first();
        const qsizetype strich = schritt.indexOf(u'/');
        const qsizetype gleich = schritt.indexOf(u'=');
        const QString fensterName = schritt.left(strich);
        const QString name = schritt.mid(strich + 1, gleich < 0 ? -1 : gleich - strich - 1);
        QWidget* fenster = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == fensterName && w->isVisible())
                fenster = w;
        QWidget* modal = QApplication::activeModalWidget();
        if (!fenster || (modal && modal != fenster))
            return;
        auto* ziel = fenster->findChild<QWidget*>(name);
        if (!ziel || !ziel->isVisible() || !ziel->isEnabled())
            return;
        m_schritte.removeFirst();
        schreibe("schritt " + schritt.toUtf8());
        // A click may run a dialog of its own: the steps go on inside it.
        weiterBald();
        if (auto* feld = qobject_cast<QLineEdit*>(ziel); feld && gleich >= 0)
            feld->setText(schritt.mid(gleich + 1));
        else if (auto* knopf = qobject_cast<QAbstractButton*>(ziel))
            knopf->click();
    }

    QStringList m_schritte;
    bool m_bald = false;
};

}  // namespace

class TestBedienerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "testbediener.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key == QLatin1String("tamrixbediener") ? new Bediener : nullptr;
    }
};

#include "testbediener.moc"
