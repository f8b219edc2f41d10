/*
 * Reads the number format of one cell of an .xlsx by pulling its XML members out of the zip and
 * matching them with regular expressions: the cell's s attribute indexes the cellXfs list in the
 * styles, whose numFmtId is either built in or, from 164, looked up in the file's numFmt entries
 * for its code.
 */
#include "support/mappenformat.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

QString fnc_ZipTeil(const QString& zip, const QString& member)
{
    QProcess p;
    // Without unzip, python3 reads the member; when neither runs within 20 s the output is empty
    // and every match below fails.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    else
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys,zipfile;sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                 zip, member});
    p.waitForFinished(20000);
    // Only standard output is returned; error text is dropped.
    return QString::fromUtf8(p.readAllStandardOutput());
}

ZellFormat fnc_ZellFormat(const QString& xlsx, int blatt, const QString& zelle)
{
    ZellFormat f;
    const QString sheet = fnc_ZipTeil(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(blatt));
    // The cell's r attribute must be the first in its element; what follows up to '>' holds the
    // style index. No match leaves id at -1.
    const auto c = QRegularExpression(QStringLiteral("<c r=\"%1\"([^>]*)>").arg(QRegularExpression::escape(zelle))).match(sheet);
    if (!c.hasMatch())
        return f;
    // The leading whitespace keeps attributes whose names end in s from matching.
    const auto s = QRegularExpression(QStringLiteral("\\ss=\"(\\d+)\"")).match(c.captured(1));
    if (!s.hasMatch()) {
        f.id = 0;   // no style: General
        return f;
    }
    const QString stile = fnc_ZipTeil(xlsx, QStringLiteral("xl/styles.xml"));
    // The greedy match with DotMatchesEverythingOption takes everything up to the last </cellXfs>.
    const auto xfs = QRegularExpression(QStringLiteral("<cellXfs[^>]*>(.*)</cellXfs>"),
                                        QRegularExpression::DotMatchesEverythingOption)
                         .match(stile);
    if (!xfs.hasMatch())
        return f;
    // Example: s="2" skips two <xf> elements and reads the third; with fewer elements id stays -1.
    int n = s.captured(1).toInt();
    for (auto it = QRegularExpression(QStringLiteral("<xf\\s([^>]*)>")).globalMatch(xfs.captured(1)); it.hasNext();) {
        const auto xf = it.next();
        if (n-- > 0)
            continue;
        const auto id = QRegularExpression(QStringLiteral("numFmtId=\"(\\d+)\"")).match(xf.captured(1));
        f.id = id.hasMatch() ? id.captured(1).toInt() : 0;
        break;
    }
    // Ids below 164 are built in and have no code in the file, so code stays empty for them.
    if (f.id >= 164) {
        // Expects numFmtId to come before formatCode in the element.
        const auto code = QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(f.id))
                              .match(stile);
        f.code = code.captured(1);
    }
    return f;
}
