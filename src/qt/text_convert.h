// The program's text (code-page bytes, CR LF line breaks) at the edge of the widgets, which
// hold Unicode text with "\n" line breaks. Characters the code page cannot hold are dropped on
// the way in.
#pragma once

#include <QString>
#include <string>

namespace ovrin::qt {

// Code-page text to a widget's text; CR LF, and a lone CR or LF, become "\n".
QString ToQString(const std::string& text);

// A widget's text to code-page text; every line break becomes CR LF.
std::string FromQString(const QString& text);

// A path of this system to the program's form of it: the file system's bytes, kept as they
// are, so that every file the system can name stays reachable.
std::string ToLocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

}  // namespace ovrin::qt
