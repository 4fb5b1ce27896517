#pragma once

#include <QColor>
#include <QString>

class QWidget;

inline const QColor kContextHelpBack(255, 255, 208);

// The context-help text of a control (by its ID); empty when it has none.
QString ContextHelpText(int nId);

// With tag tokens on, the texts of the fields that take them name the token syntax too.
void SetTagTokenHelp(bool bOn);
// The IDs of those fields.
bool TakesTagTokens(int nId);

// Gives every control of pDialog that has a help text that text as its tooltip.
void SetContextHelpTooltips(QWidget* pDialog);

// Shows the help text of the control that has the focus in a light-yellow pop-up at
// the mouse cursor. Returns the pop-up (it deletes itself when closed), or nullptr
// when nothing has the focus or the control has no text.
QWidget* ShowContextHelp(QWidget* pFocus);
