#pragma once

#include <QDialog>
#include <QString>

#include <cstdio>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSettings;

// "Tip of the Day": one line of Tips.txt at a time, in file order, starting over at
// the end. Where reading stopped persists in the group "Tip" (FilePos, with the file's
// TimeStamp: a changed file starts again from its first tip), as does StartUp.
// Building the dialog reads a tip; destroying it stores the position, shown or not.
class CTipDlg : public QDialog
{
    Q_OBJECT

public:
    CTipDlg(QSettings& settings, QWidget* pParent = nullptr,
            const QString& strTipsFile = FindTipsFile());
    ~CTipDlg() override;
    CTipDlg(const CTipDlg&) = delete;
    CTipDlg& operator=(const CTipDlg&) = delete;

    bool ShowAtStartup() const { return m_bStartup; }
    const QString& Tip() const { return m_strTip; }

    // Where Tips.txt is looked for: the program's data folder.
    static QString FindTipsFile();

public slots:
    void OnNextTip();
    // "&Close" and Enter: store the check box as StartUp. Escape does not.
    void accept() override;

private:
    // Reads the position of the next tip, starting over when the file changed.
    void OpenTips(const QString& strTipsFile);
    QFrame* MakeTipArea();
    void GetNextTip();
    void UpdateControls();

    QSettings& m_settings;
    bool m_bStartup = true;
    QString m_strTip;
    std::FILE* m_pTipsFile = nullptr;

    QLabel* m_pTipLabel = nullptr;
    QCheckBox* m_pStartupBox = nullptr;
    QPushButton* m_pNextButton = nullptr;
};

// The stamp that tells a changed tips file from the one last seen.
QString TipsFileStamp(std::FILE* pFile);

inline constexpr const char* kSettingTipStartUp = "Tip/StartUp";
inline constexpr const char* kSettingTipFilePos = "Tip/FilePos";
inline constexpr const char* kSettingTipTimeStamp = "Tip/TimeStamp";
