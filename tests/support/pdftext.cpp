/*
 * Runs pdftotext on a PDF and returns its UTF-8 text, and squeezes texts so that comparisons
 * ignore spacing and blank lines.
 */
#include "support/pdftext.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

QString fnc_PdfText(const QString& datei, bool layout)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // "-" as the output file sends the text to standard output.
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << datei << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    // A missing pdftotext, 30 s passing or a nonzero exit code all give an empty string.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString fnc_TextVerdichtet(const QString& text)
{
    QStringList zeilen;
    for (QString z : text.split(QLatin1Char('\n'))) {
        z.replace(QLatin1Char('\f'), QLatin1Char(' '));
        // Trims both ends and makes inner runs one blank: "  a   b " becomes "a b".
        z = z.simplified();
        if (!z.isEmpty())
            zeilen << z;
    }
    return zeilen.join(QLatin1Char('\n'));
}
