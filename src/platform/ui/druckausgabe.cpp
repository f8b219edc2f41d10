/*
 * Sends a text document to a PDF file, a printer or a print preview, all on one A4 portrait page
 * layout, with each page's number at its foot. One shared state holds the chosen printer and an
 * optional redirect folder. While that folder is set, printer and preview output become numbered
 * PDF files there, and their paths are collected. fnc_DokumentAusgeben picks the target,
 * seitenMalen paints the pages for every target, and alsPdfSchreiben writes through QSaveFile so
 * that a failed write never replaces the target file.
 */
#include "platform/ui/druckausgabe.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextDocument>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

struct Druckzustand {
    // Tells a printer chosen through fnc_SetAktuellerDrucker, even an empty name, apart from the
    // system default.
    bool druckerGesetzt = false;
    QString drucker;
    QString umleitung;
    // Per-target file counters for redirected output; fnc_DruckAusgabeUmleiten resets them.
    int vorschauNr = 0;
    int druckerNr = 0;
    QStringList ausgaben;
};

Druckzustand& zustand()
{
    // A single state for the process, built at the first call.
    static Druckzustand z;
    return z;
}

const QPageLayout& seitenLayout()
{
    // Margins in millimetres: 20 left, 15 top, 15 right, 12 bottom.
    static const QPageLayout l(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 12),
                               QPageLayout::Millimeter);
    return l;
}

// Lays the document out on the device's pages and paints them, with the page
// number at the foot of each. False when the device cannot be painted on.
bool seitenMalen(const QTextDocument& quelle, QPagedPaintDevice& gerät, const QString& seitenMuster)
{
    // The clone is the copy that gets the device's page size, so the caller's document keeps its
    // own layout.
    std::unique_ptr<QTextDocument> doc(quelle.clone());
    QPainter p;
    if (!p.begin(&gerät))
        return false;
    doc->documentLayout()->setPaintDevice(&gerät);
    const QRect fläche = gerät.pageLayout().paintRectPixels(gerät.logicalDpiX());
    const qreal breite = fläche.width();
    QFont fussSchrift = doc->defaultFont();
    // The footer band is two lines of the document's default font high and is taken off each
    // page's text height.
    const qreal fussHöhe = QFontMetricsF(fussSchrift, &gerät).height() * 2;
    const qreal höhe = fläche.height() - fussHöhe;
    doc->setPageSize(QSizeF(breite, höhe));
    // An empty document still gives one page, with "1 / 1" at its foot.
    const int seiten = std::max(1, doc->pageCount());
    const QString muster = seitenMuster.isEmpty() ? QStringLiteral("%1 / %2") : seitenMuster;
    for (int i = 0; i < seiten; ++i) {
        if (i > 0)
            gerät.newPage();
        p.save();
        // Each page draws the whole layout shifted up by i page heights and clipped to that slice.
        // With höhe 3000 px, page 3 (i = 2) shows layout y 6000 to 9000.
        p.translate(0, -i * höhe);
        const QRectF ausschnitt(0, i * höhe, breite, höhe);
        p.setClipRect(ausschnitt);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = ausschnitt;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        // Drawn after restore(), so it is in page coordinates, in the band below the text; the
        // font is rebuilt for the device's resolution.
        p.setFont(QFont(fussSchrift, &gerät));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, höhe, breite, fussHöhe), Qt::AlignHCenter | Qt::AlignBottom,
                   muster.arg(i + 1).arg(seiten));
    }
    return p.end();
}

// Why the file could not be written: the system's error of the call that
// failed, else what the file's place says (a folder there, a folder that
// refuses the file).
AppError schreibFehler(const QString& datei, int code)
{
    // A code of 0 means the failing call left no error number, so one is derived from the path.
    if (code == 0) {
        const QFileInfo f(datei);
        if (f.isDir())
            code = EISDIR;
        else if (::access(QFile::encodeName(f.absolutePath()).constData(), W_OK | X_OK) != 0)
            code = errno;
        else
            code = EIO;
    }
    return fnc_SystemFehler(fehler::kPfadFehler, code);
}

// Writes the document into the file by way of a temporary file that replaces
// the target only once the whole document is in it.
bool alsPdfSchreiben(QTextDocument& doc, const QString& titel, const QString& datei, const QString& muster,
                     AppError* fehler = nullptr)
{
    if (datei.isEmpty())
        return false;
    QSaveFile f(datei);
    // Cleared so that a number left over from earlier calls is not reported for this open.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (fehler)
            *fehler = schreibFehler(datei, errno);
        return false;
    }
    bool gemalt = false;
    {
        // The writer's scope ends before the file's size is read and the file committed.
        QPdfWriter w(&f);
        w.setTitle(titel);
        w.setCreator(QStringLiteral("tamrix408"));
        w.setResolution(300);
        w.setPageLayout(seitenLayout());
        gemalt = seitenMalen(doc, w, muster);
    }
    // A file that is still empty after painting counts as failed, and the temporary file is
    // dropped.
    if (!gemalt || f.size() == 0) {
        // The painting's own calls leave no reliable error number.
        if (fehler)
            *fehler = schreibFehler(datei, 0);
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (fehler)
            *fehler = schreibFehler(datei, errno);
        return false;
    }
    return true;
}

bool umgeleitetAusgeben(QTextDocument& doc, const QString& titel, const QString& art, int& nr,
                        const QString& muster)
{
    Druckzustand& z = zustand();
    QDir().mkpath(z.umleitung);
    // The counter is raised first, so the first printer output since redirection is drucker_1.pdf
    // and the second preview is vorschau_2.pdf.
    const QString datei = QDir(z.umleitung).filePath(QStringLiteral("%1_%2.pdf").arg(art).arg(++nr));
    if (!alsPdfSchreiben(doc, titel, datei, muster))
        return false;
    // Only files that were written are listed.
    z.ausgaben << datei;
    return true;
}

void druckerEinrichten(QPrinter& p, const QString& titel)
{
    const QString name = fnc_AktuellerDrucker();
    // With no name, the printer keeps QPrinter's own default.
    if (!name.isEmpty())
        p.setPrinterName(name);
    p.setDocName(titel);
    p.setPageLayout(seitenLayout());
}

}  // namespace

// The printable width: 210 mm minus 35 mm of margins is 175 mm, about 496 pt.
double fnc_DruckBreitePt() { return seitenLayout().paintRect(QPageLayout::Point).width(); }

QString fnc_AktuellerDrucker()
{
    Druckzustand& z = zustand();
    // Once a printer has been set, that name is returned even when it is empty, and printing then
    // fails.
    if (!z.druckerGesetzt)
        return QPrinterInfo::defaultPrinterName();
    return z.drucker;
}

void fnc_SetAktuellerDrucker(const QString& name)
{
    zustand().druckerGesetzt = true;
    zustand().drucker = name;
}

QStringList fnc_DruckerListe() { return QPrinterInfo::availablePrinterNames(); }

void fnc_DruckAusgabeUmleiten(const QString& ordner)
{
    Druckzustand& z = zustand();
    // An empty folder turns redirection off, since each target checks umleitung for emptiness.
    z.umleitung = ordner;
    z.vorschauNr = 0;
    z.druckerNr = 0;
    z.ausgaben.clear();
}

QStringList fnc_UmgeleiteteAusgaben() { return zustand().ausgaben; }

bool fnc_DokumentAusgeben(QTextDocument& doc, DruckZiel ziel, const QString& titel, const QString& pdfDatei,
                          const QString& seitenMuster, AppError* fehler)
{
    Druckzustand& z = zustand();
    switch (ziel) {
    case DruckZiel::Pdf:
        return alsPdfSchreiben(doc, titel, pdfDatei, seitenMuster, fehler);
    case DruckZiel::Drucker: {
        const QString name = fnc_AktuellerDrucker();
        // A printer name is needed even when output is redirected, because this check comes first.
        if (name.isEmpty())
            return false;
        if (!z.umleitung.isEmpty())
            return umgeleitetAusgeben(doc, titel, QStringLiteral("drucker"), z.druckerNr, seitenMuster);
        // A name the system does not know prints nothing.
        if (QPrinterInfo::printerInfo(name).isNull())
            return false;
        QPrinter p(QPrinter::HighResolution);
        druckerEinrichten(p, titel);
        if (!p.isValid())
            return false;
        return seitenMalen(doc, p, seitenMuster);
    }
    case DruckZiel::Vorschau: {
        if (!z.umleitung.isEmpty())
            return umgeleitetAusgeben(doc, titel, QStringLiteral("vorschau"), z.vorschauNr, seitenMuster);
        QPrinter p(QPrinter::HighResolution);
        druckerEinrichten(p, titel);
        QPrintPreviewDialog dlg(&p, QApplication::activeWindow());
        dlg.setWindowTitle(titel);
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                         [&doc, &seitenMuster](QPrinter* drucker) { seitenMalen(doc, *drucker, seitenMuster); });
        dlg.exec();
        // The preview counts as done whatever the user did in the dialog.
        return true;
    }
    }
    // Reached only for a value outside the three targets.
    return false;
}
