#pragma once

#include "ui/help/urlopener.h"

#include <QDialog>
#include <QLabel>

class QSettings;

// A label that reports clicks, drawn as a link: blue, with a hand cursor over it.
class CLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CLinkLabel(const QString& strText, QWidget* pParent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
};

// "About Moxtane": the texts of the version block and a link to the home page, whose
// address is the setting About/HomePage.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    CAboutDlg(QSettings& settings, QWidget* pParent = nullptr, UrlOpener opener = {});

    // Opens the home page, or tells the user that no address is set.
    void OnHomePage();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    QSettings& m_settings;
    UrlOpener m_opener;
};

// The update-check page for a version text of the version block: the base address,
// "Version.php?Version=" and the version with its commas made full stops and its
// spaces dropped ("2, 1, 0, 12" goes as "2.1.0.12").
QString UpdateCheckAddress(const QString& strBase, const QString& strVersion);

// Check for Updates: opens the update-check page for this program's version in the
// browser (base address: the setting About/UpdateBase), or tells the user that no
// address is set. The program itself sends nothing.
void OnCheckForUpdates(QSettings& settings, QWidget* pParent = nullptr,
                       const UrlOpener& opener = {});

// Settings of the group "About".
inline constexpr const char* kSettingHomePage = "About/HomePage";
inline constexpr const char* kSettingUpdateBase = "About/UpdateBase";
