/*
 * Shows a message with a picture in a framed white panel, with OK, Cancel and a check box below.
 * Positions are given in dialog units and turned into pixels by the dialog's font when the dialog
 * is built. On showing, the message text and check state are taken from members, and the dialog is
 * stretched or shrunk to fit the text; OK writes the check state back. The two functions at the
 * end draw pictures in code, on the same white as the panel.
 */
#include "ui/dialogs/framedmessagedlg.h"

#include "ui/mainwindow/dialogunits.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace
{
// In dialog units, like the rectangles in the constructor: the frame starts at 7 and is 289 wide,
// which leaves 303 - 296 = 7 on the right as well.
constexpr int kWidthUnits = 303;
constexpr int kHeightUnits = 126;
// The white panel starts this far inside the etched frame.
constexpr int kPanelInset = 6;
} // namespace

CFramedMessageDlg::CFramedMessageDlg(const SLayout& layout, const QPixmap& picture,
                                     QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(layout.m_strCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(MapDialogRect(QRect(0, 0, kWidthUnits, kHeightUnits)).size());

    // Kept as a member because the frame is no widget: paintEvent draws it and FitMessage changes
    // its height.
    m_rcFrame = MapDialogRect(QRect(7, 7, 289, 92));

    auto* pPicture = new QLabel(this);
    pPicture->setObjectName(QString::number(layout.m_nPictureId));
    pPicture->setPixmap(picture);
    // Only the corner comes from the units. The size is the picture's own, so it is not scaled.
    pPicture->setGeometry(QRect(MapDialogRect(QRect(15, 13, 21, 20)).topLeft(), picture.size()));

    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QString::number(layout.m_nMessageId));
    m_pMessage->setWordWrap(true);
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fontMessage(QStringLiteral("Arial"));
    fontMessage.setPointSize(12);
    m_pMessage->setFont(fontMessage);
    QRect rcMessage = MapDialogRect(layout.m_rcMessage);
    // One line of the large font must fit even where the system font is small.
    rcMessage.setHeight(std::max(rcMessage.height(), QFontMetrics(fontMessage).height()));
    m_pMessage->setGeometry(rcMessage);

    auto* pOk = new QPushButton(tr("OK"), this);
    pOk->setObjectName(QStringLiteral("1"));
    pOk->setGeometry(MapDialogRect(QRect(180, 105, 50, 14)));
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* pCancel = new QPushButton(tr("Cancel"), this);
    pCancel->setObjectName(QStringLiteral("2"));
    pCancel->setGeometry(MapDialogRect(QRect(246, 105, 50, 14)));
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_pShowAgain = new QCheckBox(layout.m_strCheck, this);
    m_pShowAgain->setObjectName(QString::number(layout.m_nCheckId));
    m_pShowAgain->setToolTip(layout.m_strCheckHelp);
    m_pShowAgain->setWhatsThis(layout.m_strCheckHelp);
    QRect rcCheck = MapDialogRect(QRect(7, 111, 97, 8));
    // The caption must not be cut where the system font is wider than the units.
    const QSize sizeHint = m_pShowAgain->sizeHint();
    rcCheck.setWidth(std::max(rcCheck.width(), sizeHint.width()));
    // Centres the box on the template's middle line. For a top of 100 and a height of 16 the
    // centre is 107; a hint of 20 gives the top 97. setTop moves the top edge alone and so changes
    // the height, which is why setHeight follows.
    rcCheck.setTop(rcCheck.center().y() - sizeHint.height() / 2);
    rcCheck.setHeight(sizeHint.height());
    m_pShowAgain->setGeometry(rcCheck);

    // Tab order as the template lists the controls.
    setTabOrder(pOk, pCancel);
    setTabOrder(pCancel, m_pShowAgain);
}

// Uses the font at the time of the call, so a font set later does not move what is already placed.
QRect CFramedMessageDlg::MapDialogRect(const QRect& rcUnits) const
{
    return CDialogUnits(font()).ToPixels(rcUnits.x(), rcUnits.y(), rcUnits.width(),
                                         rcUnits.height());
}

void CFramedMessageDlg::FitMessage()
{
    // A longer message (a translation, a large count) wraps onto more lines than the
    // template gave it: the message, the frame and the dialog grow by as much, and what
    // stands below the message moves down.
    const int nBase = m_pMessage->height() - m_nMessageGrowth;
    // heightForWidth gives the height of the wrapped text. The lower limit of 0 keeps a short
    // message at the height it was built with.
    const int nGrowth = std::max(0, m_pMessage->heightForWidth(m_pMessage->width()) - nBase);
    // Only the difference from the growth already applied is carried out, so repeated showing does
    // not add up. With a base of 40, a text of 60 gives growth 20 and delta 20; a later text of 50
    // gives growth 10 and delta -10, and the dialog shrinks.
    const int nDelta = nGrowth - m_nMessageGrowth;
    if (nDelta == 0)
        return;
    // Measured from the base height, not the grown one, so the widgets moved down last time are
    // found again and can move back up.
    const int nBelow = m_pMessage->y() + nBase;
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pChild != m_pMessage && pChild->y() >= nBelow)
            pChild->move(pChild->x(), pChild->y() + nDelta);
    m_pMessage->resize(m_pMessage->width(), nBase + nGrowth);
    m_rcFrame.setHeight(m_rcFrame.height() + nDelta);
    setFixedSize(width(), height() + nDelta);
    m_nMessageGrowth = nGrowth;
}

// The text must be set before FitMessage, which measures it, and the size is settled before the
// base class handles the event.
void CFramedMessageDlg::showEvent(QShowEvent* pEvent)
{
    m_pMessage->setText(m_strMessage);
    FitMessage();
    m_pShowAgain->setChecked(m_bShowAgain);
    QDialog::showEvent(pEvent);
}

// Only OK keeps the check state. After Cancel m_bShowAgain is unchanged, and the next showing sets
// the box back to it.
void CFramedMessageDlg::accept()
{
    m_bShowAgain = m_pShowAgain->isChecked();
    QDialog::accept();
}

void CFramedMessageDlg::paintEvent(QPaintEvent* pEvent)
{
    QDialog::paintEvent(pEvent);
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = m_rcFrame;
    option.frameShape = QFrame::Box;
    option.state |= QStyle::State_Sunken;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
    // Painted after the frame and 6 pixels inside it on each side, so a frame 400 wide holds a
    // panel 388 wide. The labels are child widgets and appear on top.
    painter.fillRect(m_rcFrame.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset),
                     Qt::white);
}

QPixmap MakeWarningPicture()
{
    QPixmap pixmap(32, 33);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 1.5);
    triangle.lineTo(30.5, 30.5);
    triangle.lineTo(1.5, 30.5);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPath(triangle);
    // Without a pen the bar and the dot keep their exact size; the outline pen of the triangle
    // would thicken them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 12), 1.2, 1.2);
    painter.drawEllipse(QRectF(14.3, 24, 3.4, 3.4));
    return pixmap;
}

QPixmap MakeTickPicture()
{
    QPixmap pixmap(32, 33);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tick is an open line drawn with a thick pen. No brush is set, so the angle between its
    // strokes is not filled.
    painter.setPen(QPen(QColor(0, 160, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(5, 17);
    tick.lineTo(13, 26);
    tick.lineTo(27, 6);
    painter.drawPath(tick);
    return pixmap;
}
