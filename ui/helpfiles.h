#pragma once

#include <QString>

class QWidget;

// Opens a page of the HTML manual in the user's browser; a missing manual is
// reported in a message box over pParent.
void OpenHelpPage(QWidget* pParent, const QString& strPage);
