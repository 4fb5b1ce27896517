#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;

// The look the rename warning and completion share: a white panel in an etched frame,
// a picture at its top left, a large message beside it, OK and Cancel below the frame
// and a show-again box at the bottom left. m_strMessage and m_bShowAgain go into the
// controls when the dialog opens and come back only when it ends with OK.
class CFramedMessageDlg : public QDialog
{
    Q_OBJECT

public:
    QString m_strMessage;
    bool m_bShowAgain = true;

protected:
    struct SLayout
    {
        QString m_strCaption;
        int m_nFrameId;
        int m_nPictureId;
        int m_nMessageId;
        QRect m_rcMessage; // dialog units
        int m_nCheckId;
        QString m_strCheck;
        QString m_strCheckHelp;
    };

    CFramedMessageDlg(const SLayout& layout, const QPixmap& picture, QWidget* pParent);

    // Dialog units of the dialog's font to pixels.
    QRect MapDialogRect(const QRect& rcUnits) const;
    QLabel* MessageLabel() const { return m_pMessage; }

    void showEvent(QShowEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void accept() override;

private:
    void FitMessage();

    QLabel* m_pMessage = nullptr;
    QCheckBox* m_pShowAgain = nullptr;
    QRect m_rcFrame;
    int m_nMessageGrowth = 0; // pixels the message took beyond its template height
};

// A picture the two dialogs show, 32 by 33 pixels on white.
QPixmap MakeWarningPicture();
QPixmap MakeTickPicture();
