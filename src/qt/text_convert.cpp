/*
 * Converts the program's code-page strings to and from Qt's Unicode strings, making line breaks
 * "\n" inside Qt and CR LF outside, and converts paths to and from the file system's byte form.
 */
#include "qt/text_convert.h"

#include <QFile>

#include "text/codepage.h"

namespace ovrin::qt {

QString ToQString(const std::string& text) {
    QString result = QString::fromUtf8(CodePageToUtf8(text));
    // CR LF must become "\n" before any lone CR is replaced, or each CR LF would turn into two
    // line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::string FromQString(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    unified.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    unified.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // All breaks are lone "\n" by now, so each becomes exactly one CR LF: "a\r\nb" turns into
    // "a\nb" and then back into "a\r\nb", not "a\r\r\nb".
    unified.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Utf8ToCodePage(unified.toUtf8().toStdString());
}

std::string ToLocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace ovrin::qt
