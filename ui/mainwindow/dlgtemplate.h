#pragma once

#include <QStringList>

#include <span>

// Dialog template 102 as data: every control of the main window in template order,
// which is also the tab order. Rectangles are in dialog units.
enum class EControlKind
{
    GroupBox,
    Label,
    Edit,
    CheckBox,
    DropDown,
    UpDown,
    Button,
    Tree,
    List,
    Splitter,
};

enum EControlFlag : unsigned
{
    kDigitsOnly = 1u << 0, // only 0-9 from the keyboard
    kBold = 1u << 1,       // panel caption in the bold dialog font
    kMultiLine = 1u << 2,  // a multi-line edit showing one line
    kNoTabStop = 1u << 3,  // a push button left out of the tab order ("R")
};

struct CControlDef
{
    int m_nId;
    EControlKind m_nKind;
    const char* m_pszCaption;
    int m_nX, m_nY, m_nWidth, m_nHeight;
    unsigned m_nFlags = 0;
};

struct CUpDownDef
{
    int m_nId;
    int m_nBuddy;
};

inline constexpr int kDialogWidthDlu = 522;
inline constexpr int kDialogHeightDlu = 274;

std::span<const CControlDef> DialogTemplate102();
const CControlDef* FindControlDef(int nId);
std::span<const CUpDownDef> UpDownControls();
