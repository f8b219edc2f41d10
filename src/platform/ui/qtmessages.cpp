/*
 * Runs the program's message service on Qt dialogs: message boxes, input boxes, file dialogs and
 * wait notices. The free fnc_*Einrichten functions fill a dialog from the mb style bits and the
 * language, and the QtMessages methods create, run and read these dialogs. The language comes from
 * the function given at construction, German (1) when none is given. Each message box button
 * carries its mb answer in an "antwort" property that msgBox reads back after exec. Wait notices
 * are non-modal windows kept in a map by number until hinweisSchließen closes them.
 */
#include "platform/ui/qtmessages.h"
#include "platform/ui/bildschirm.h"
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

namespace {
struct Knopf {
    int antwort;
    QMessageBox::StandardButton button;
};
// The button group of `style` as mb answers with their Qt buttons, in box order; that order is
// what DefaultButton2 and DefaultButton3 count. An unknown group gives OK alone.
std::vector<Knopf> knoepfe(int style)
{
    switch (mb::buttons(style)) {
    case mb::OKCancel: return {{mb::OK, QMessageBox::Ok}, {mb::Cancel, QMessageBox::Cancel}};
    case mb::AbortRetryIgnore:
        return {{mb::Abort, QMessageBox::Abort}, {mb::Retry, QMessageBox::Retry}, {mb::Ignore, QMessageBox::Ignore}};
    case mb::YesNoCancel:
        return {{mb::Yes, QMessageBox::Yes}, {mb::No, QMessageBox::No}, {mb::Cancel, QMessageBox::Cancel}};
    case mb::YesNo: return {{mb::Yes, QMessageBox::Yes}, {mb::No, QMessageBox::No}};
    case mb::RetryCancel: return {{mb::Retry, QMessageBox::Retry}, {mb::Cancel, QMessageBox::Cancel}};
    default: return {{mb::OK, QMessageBox::Ok}};
    }
}

bool englisch(int sprache) { return sprache == 2; }

// A box that comes while the program waits (the hourglass shows) is answered
// with the usual pointer; the hourglass is back once it closes.
struct ZeigerFürBox {
    // A member initialiser, so it is read before the constructor body pushes the arrow.
    const bool überSanduhr = QApplication::overrideCursor() != nullptr;
    ZeigerFürBox()
    {
        if (überSanduhr)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ZeigerFürBox()
    {
        if (überSanduhr)
            QApplication::restoreOverrideCursor();
    }
    ZeigerFürBox(const ZeigerFürBox&) = delete;
    ZeigerFürBox& operator=(const ZeigerFürBox&) = delete;
};

// Room for the title: a box is at least as wide as its title bar needs.
void titelRaum(QDialog& d, const QString& titel)
{
    const int breite = fnc_TitelleistenBreite(titel);
    // Nothing is added when no width is given for the title.
    if (breite <= 0)
        return;
    // In a grid the spacer takes a new row across all columns; other layouts get a least width on
    // the dialog.
    if (auto* g = qobject_cast<QGridLayout*>(d.layout()))
        g->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), g->rowCount(), 0, 1,
                   g->columnCount());
    else
        d.setMinimumWidth(breite);
}
}  // namespace

QString fnc_KnopfText(int antwort, int sprache)
{
    const bool en = englisch(sprache);
    switch (antwort) {
    case mb::OK: return QStringLiteral("OK");
    case mb::Cancel: return en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen");
    case mb::Abort: return en ? QStringLiteral("&Abort") : QStringLiteral("&Abbrechen");
    case mb::Retry: return en ? QStringLiteral("&Retry") : QStringLiteral("&Wiederholen");
    case mb::Ignore: return en ? QStringLiteral("&Ignore") : QStringLiteral("&Ignorieren");
    case mb::Yes: return en ? QStringLiteral("&Yes") : QStringLiteral("&Ja");
    case mb::No: return en ? QStringLiteral("&No") : QStringLiteral("&Nein");
    // An answer without a text gives an empty one; OK reads the same in both languages.
    default: return QString();
    }
}

void fnc_MeldungEinrichten(QMessageBox& box, const QString& prompt, int style, const QString& title, int sprache)
{
    box.setText(prompt);
    // An empty title shows the application name, and titelRaum below measures that name.
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    switch (mb::icon(style)) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto ks = knoepfe(style);
    QMessageBox::StandardButtons alle;
    for (const auto& k : ks)
        alle |= k.button;
    box.setStandardButtons(alle);
    for (const auto& k : ks)
        if (QAbstractButton* b = box.button(k.button)) {
            b->setText(fnc_KnopfText(k.antwort, sprache));
            // msgBox reads this property back, so the answer does not depend on Qt's button codes.
            b->setProperty("antwort", k.antwort);
        }
    // DefaultButton3 is checked first. With YesNo and DefaultButton3 the index 2 is past the two
    // buttons, so Qt's own default stays.
    const size_t def = (style & mb::DefaultButton3) ? 2 : (style & mb::DefaultButton2) ? 1 : 0;
    if (def < ks.size())
        box.setDefaultButton(ks[def].button);
    titelRaum(box, box.windowTitle());
}

void fnc_EingabeEinrichten(QInputDialog& d, const QString& prompt, const QString& title, const QString& vorgabe,
                           int sprache)
{
    d.setInputMode(QInputDialog::TextInput);
    d.setWindowTitle(title);
    d.setLabelText(prompt);
    d.setTextValue(vorgabe);
    d.setOkButtonText(fnc_KnopfText(mb::OK, sprache));
    d.setCancelButtonText(fnc_KnopfText(mb::Cancel, sprache));
    // The title is used as given here; an empty title gets no application name.
    d.setMinimumWidth(fnc_TitelleistenBreite(title));
}

void fnc_DateiDialogEinrichten(QFileDialog& d, const FileDialogRequest& req, int sprache)
{
    const bool en = englisch(sprache);
    d.setWindowTitle(req.title);
    if (!req.directory.isEmpty()) {
        const QFileInfo fi(req.directory);
        if (fi.isDir())
            d.setDirectory(req.directory);
        else {
            // A path that is no existing folder counts as a file: "/data/report.pdf" opens /data
            // with report.pdf selected. A folder that does not exist yet is treated the same way.
            d.setDirectory(fi.absolutePath());
            d.selectFile(fi.fileName());
        }
    }
    if (!req.filter.isEmpty())
        d.setNameFilter(req.filter);
    d.setAcceptMode(req.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(req.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question before a file is replaced is asked by the service, in the
    // program's language (Qt's own would be English).
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setLabelText(QFileDialog::Accept, req.save ? (en ? QStringLiteral("&Save") : QStringLiteral("&Speichern"))
                                                 : (en ? QStringLiteral("&Open") : QStringLiteral("Ö&ffnen")));
    d.setLabelText(QFileDialog::Reject, fnc_KnopfText(mb::Cancel, sprache));
    d.setLabelText(QFileDialog::LookIn, en ? QStringLiteral("Look in:") : QStringLiteral("Suchen in:"));
    d.setLabelText(QFileDialog::FileName, en ? QStringLiteral("File &name:") : QStringLiteral("Datei&name:"));
    d.setLabelText(QFileDialog::FileType, en ? QStringLiteral("Files of type:") : QStringLiteral("Dateityp:"));
}

QtMessages::QtMessages(std::function<int()> sprache) : m_sprache(std::move(sprache)) {}

// Without a language function the texts are German.
int QtMessages::sprache() const { return m_sprache ? m_sprache() : 1; }

int QtMessages::msgBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    fnc_MeldungEinrichten(box, prompt, style, title, sprache());
    {
        ZeigerFürBox zeiger;
        box.exec();
    }
    const auto ks = knoepfe(style);
    if (QAbstractButton* geklickt = box.clickedButton()) {
        const QVariant a = geklickt->property("antwort");
        if (a.isValid())
            return a.toInt();
    }
    // Closed without a button (Esc or the close box of a box without a
    // cancel answer): the cancel answer where there is one.
    for (const auto& k : ks)
        if (k.antwort == mb::Cancel)
            return mb::Cancel;
    // A single button gives its own answer; anything else is left to defaultAnswer for the style.
    return ks.size() == 1 ? ks[0].antwort : defaultAnswer(style);
}

bool QtMessages::inputBox(const QString& prompt, const QString& title, const QString& vorgabe, QString& antwort)
{
    QInputDialog d(QApplication::activeWindow());
    fnc_EingabeEinrichten(d, prompt, title, vorgabe, sprache());
    ZeigerFürBox zeiger;
    const bool ok = d.exec() == QDialog::Accepted;
    // A cancelled input gives an empty answer, not the default text.
    antwort = ok ? d.textValue() : QString();
    return ok;
}

QString QtMessages::fileDialog(const FileDialogRequest& req)
{
    QFileDialog d(QApplication::activeWindow());
    fnc_DateiDialogEinrichten(d, req, sprache());
    ZeigerFürBox zeiger;
    // Answering No to the overwrite question opens the dialog again, still on the chosen folder;
    // Cancel always ends with an empty path.
    for (;;) {
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        const QString pfad = d.selectedFiles().constFirst();
        if (!req.save || !QFileInfo::exists(pfad))
            return pfad;
        const bool en = englisch(sprache());
        const QString name = QFileInfo(pfad).fileName();
        const QString frage = en ? QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)
                                 : QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie sie ersetzen?").arg(name);
        // DefaultButton2 makes No the default, so Enter does not replace the file.
        if (msgBox(frage, mb::YesNo | mb::Exclamation | mb::DefaultButton2, req.title) == mb::Yes)
            return pfad;
    }
}

int QtMessages::hinweisZeigen(const QString& text, const QString& title)
{
    // The customise hint with only a title hint leaves the window without a close button. With no
    // activation and no modality, the program goes on working while the notice shows.
    auto* w = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QStringLiteral("Wartehinweis"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setWindowModality(Qt::NonModal);
    w->setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    auto* symbol = new QLabel(w);
    const int groesse = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
    symbol->setPixmap(w->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, w).pixmap(groesse, groesse));
    symbol->setAlignment(Qt::AlignTop);
    auto* zeile = new QLabel(text, w);
    zeile->setObjectName(QStringLiteral("laHinweis"));
    zeile->setTextFormat(Qt::PlainText);   // a folder's name is no markup
    zeile->setWordWrap(true);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);
    l->addWidget(symbol);
    l->addWidget(zeile, 1);
    // At least 360 pixels, and wider when the title needs it.
    w->setMinimumWidth(std::max(360, fnc_TitelleistenBreite(w->windowTitle())));
    w->adjustSize();
    fnc_ZentrierenAufBildschirm(w);
    w->show();
    // Numbers start at 1 and are never reused while the object lives.
    m_hinweise[++m_letzterHinweis] = w;
    return m_letzterHinweis;
}

void QtMessages::hinweisSchließen(int nummer)
{
    const auto it = m_hinweise.find(nummer);
    if (it == m_hinweise.end())
        return;
    // The entry is checked before close and removed either way; an unknown number, or one already
    // closed through this call, does nothing.
    if (it->second)
        it->second->close();
    m_hinweise.erase(it);
}
