#pragma once

#include <QString>

// What a screen reader says for a control of dialog template 102, derived from the
// template itself: a control with a caption says its caption; an edit, drop-down list
// or up-down control says its panel's caption and the label beside or above it (its
// context-help text where that already names another control). The "R" buttons
// say which panel they reset.
QString AccessibleName(int nId);
// A caption as read out: without the "&" of its access key.
QString PlainCaption(const char* pszCaption);
// The label beside or above an edit or drop-down list (0 for none), the one that
// names it to a screen reader through the label's buddy relation.
int LabelFor(int nId);
