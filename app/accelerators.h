#pragma once

#include <QKeyCombination>

#include <array>

// One entry of the main window's keyboard table: the key and the menu command it runs.
struct CAccelerator
{
    QKeyCombination m_key;
    int m_nCommand;
};

// Accelerator table 131. Every command is also in the main menu, whose labels show
// the keys. F1 opens the help contents; context help is Shift+F1.
inline constexpr std::array<CAccelerator, 10> kAcceleratorTable = {{
    {Qt::CTRL | Qt::Key_A, 32772},        // Select All
    {Qt::CTRL | Qt::Key_D, 32773},        // Deselect All
    {Qt::CTRL | Qt::Key_J, 32795},        // Jump to Path
    {Qt::CTRL | Qt::Key_O, 57601},        // Open (favourites)
    {Qt::CTRL | Qt::Key_S, 57603},        // Save (favourites)
    {QKeyCombination(Qt::Key_F1), 32801}, // Help Contents
    {QKeyCombination(Qt::Key_F5), 32774}, // Refresh Files
    {Qt::CTRL | Qt::Key_F5, 32792},       // Refresh Tree
    {QKeyCombination(Qt::Key_F8), 32799}, // Zoom
    {Qt::CTRL | Qt::Key_Z, 32775},        // Undo Rename
}};
