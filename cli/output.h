#pragma once

#include "engine/systemtime.h"
#include "ops/escape.h"

#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// "YYYY-MM-DD HH:MM:SS", or empty when wYear is 0.
std::string FormatListTime(const SystemTime& time);
void AppendListTime(std::string& strOut, const SystemTime& time);

// Text for a terminal: control characters (C0, DEL, the C1 range) and bytes that start no
// valid UTF-8 sequence become \t, \n, \r or \xHH, so that a file name or a key read from a
// file cannot send the terminal a command. bKeepNewlines: a message's own line breaks stay.
std::string TerminalSafe(std::string_view text, bool bKeepNewlines);
// A translated message with %1, %2, ... replaced by the texts given, byte for byte: a
// file name is never taken through QString.
std::string Fill(const QString& strTemplate, std::initializer_list<std::string_view> args);

// One message and its newline, made terminal-safe with its line breaks kept.
void PrintMessage(std::FILE* pFile, std::string_view message);

// object[key] = text; a text that is no valid UTF-8 (which JSON cannot hold as it is) also
// goes, losslessly, into key + "_bytes": printable ASCII as it is but for the backslash,
// "\\\\" for a backslash and "\\xHH" for every other byte.
void PutJsonText(QJsonObject& object, const QString& strKey, const std::string& strText);
