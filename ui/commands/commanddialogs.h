#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

// A name from a dialog as the file system holds it.
std::string ToFileBytes(const QString& str);

// The dialogs the window's commands ask through; nothing when cancelled.
void ShowCommandMessage(QWidget* pParent, const QString& strText, bool bWarning);
std::optional<std::string> AskOpenFavouriteFile(QWidget* pParent, const std::string& strInitial);
std::optional<std::string> AskSaveFavouriteFile(QWidget* pParent, const std::string& strInitial);
std::optional<uint32_t> AskColourRef(QWidget* pParent, uint32_t crCurrent);
