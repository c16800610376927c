/*
 * Drives the text-utilities strip: weight buttons, a size popup, text and background colour wells,
 * and three alignment segments that edit the selection of a bound QTextEdit. setTextView watches
 * that editor's caret and selection. On each change, setString resets the controls and reads the
 * selected paragraphs and runs to show their attributes. Each control's handler turns its choice
 * into a value under an attribute key, and setValue sends it to the delegate when there is one,
 * otherwise straight to the text view. Bold, Normal and the size popup read the selection's font
 * first, so changing one keeps the other.
 */
#include "Inspectors/TextUtilitiesController.h"

#include "Extensions/ColorButton.h"
#include "Extensions/ColorView.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/TextUtilitiesDelegate.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Widgets/iOSRichTextView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace {
namespace textutilities {

// Alignment codes of "NSParagraphStyle".
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignCentred = 2;
constexpr int kAlignNatural = 4;

// Each popup item carries its size as its data.
const int kSizes[] = {9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 32, 36, 48, 64};

bool hasFont(const QTextCharFormat& format)
{
    // A run sets a font if it sets any of size, families or weight; runs that set none are passed
    // over for the size popup and for fontInRange.
    return format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontFamilies)
        || format.hasProperty(QTextFormat::FontWeight);
}

// Calls block() for each paragraph over [location, location + length) and
// run() for each of its runs there, in the order of the text. An empty range
// has no runs.
template <class BlockFn, class RunFn>
void walkRuns(const QTextDocument* document, int location, int length, BlockFn block, RunFn run)
{
    // findBlock starts at the paragraph holding location, and the loop stops at the first
    // paragraph starting at or past end. A run is taken if it overlaps the range at all: with
    // location 5 and length 3 (end 8), a fragment over 0–6 counts and one over 8–10 does not.
    if (!document || length <= 0)
        return;
    const int end = location + length;
    for (QTextBlock paragraph = document->findBlock(location); paragraph.isValid() && paragraph.position() < end;
         paragraph = paragraph.next()) {
        block(paragraph.blockFormat());
        for (auto it = paragraph.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() + fragment.length() <= location || fragment.position() >= end)
                continue;
            run(fragment.charFormat());
        }
    }
}

// Four lines of text set left, centred or right, by the segment's tag.
QIcon alignmentIcon(int tag)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(60, 64, 70), 1.5));
    const int widths[] = {14, 9, 12, 7};
    for (int line = 0; line < 4; ++line) {
        const int width = widths[line];
        // Tag 0 starts each line at x 1, tag 1 centres it, and tag 2 ends it at x 15. For example,
        // the 9-pixel line starts at 1, 3 or 6; lines sit 3 pixels apart from y 1.5.
        const int x = tag == 0 ? 1 : tag == 1 ? (16 - width) / 2 : 15 - width;
        painter.drawLine(QPointF(x, 1.5 + line * 3), QPointF(x + width, 1.5 + line * 3));
    }
    return QIcon(pixmap);
}

QToolButton* segment(int tag, QButtonGroup* group, QWidget* parent, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setIcon(alignmentIcon(tag));
    button->setCheckable(true);
    button->setGeometry(x, y, 30, 24);
    // The group id is the tag, which checkedId and selectAlignment use; it is not the
    // paragraph-style code.
    group->addButton(button, tag);
    return button;
}

} // namespace textutilities
}

TextUtilitiesController::TextUtilitiesController()
{
    // The layout "TextUtilities": type and size on the first row, the colour
    // wells and the alignment on the second.
    m_view = new ColorView(QRectF(0, 0, 260, 76));
    m_view->setObjectName(QStringLiteral("TextUtilities"));
    m_view->setAutoresizingMask(View::WidthSizable);

    auto* normal = new QPushButton(Localized("TEXT_UTILITIES_NORMAL"), m_view);
    normal->setObjectName(QStringLiteral("NormalButton"));
    normal->setGeometry(10, 8, 70, 26);
    auto* bold = new QPushButton(Localized("TEXT_UTILITIES_BOLD"), m_view);
    bold->setObjectName(QStringLiteral("BoldButton"));
    bold->setGeometry(84, 8, 70, 26);
    QFont boldFace = bold->font();
    boldFace.setBold(true);
    bold->setFont(boldFace);

    m_oFontSize = InspectorLayout::popup(QRect(170, 8, 80, 26), m_view, QStringLiteral("FontSize"));
    for (int size : textutilities::kSizes)
        m_oFontSize->addItem(QString::number(size), size);

    m_oFontColor = new ColorButton(m_view);
    m_oFontColor->setObjectName(QStringLiteral("FontColorWell"));
    m_oFontColor->setGeometry(10, 42, 44, 26);
    m_oFontColor->setToolTip(Localized("TEXT_UTILITIES_TEXT_COLOR"));
    m_oBackgroundColor = new ColorButton(m_view);
    m_oBackgroundColor->setObjectName(QStringLiteral("BackgroundColorWell"));
    m_oBackgroundColor->setGeometry(60, 42, 44, 26);
    m_oBackgroundColor->setToolTip(Localized("TEXT_UTILITIES_BACKGROUND_COLOR"));

    m_oAlignmentSegment = new QButtonGroup(m_view);
    m_oAlignmentSegment->setExclusive(true);
    textutilities::segment(0, m_oAlignmentSegment, m_view, 160, 43)->setToolTip(Localized("TEXT_UTILITIES_LEFT"));
    textutilities::segment(1, m_oAlignmentSegment, m_view, 190, 43)->setToolTip(Localized("TEXT_UTILITIES_CENTER"));
    textutilities::segment(2, m_oAlignmentSegment, m_view, 220, 43)->setToolTip(Localized("TEXT_UTILITIES_RIGHT"));
    // The names come from the group ids: Align0, Align1 and Align2.
    for (QAbstractButton* button : m_oAlignmentSegment->buttons())
        button->setObjectName(QStringLiteral("Align%1").arg(m_oAlignmentSegment->id(button)));

    connect(normal, &QPushButton::clicked, this, [this] { buttonNormal(); });
    connect(bold, &QPushButton::clicked, this, [this] { buttonBold(); });
    connect(m_oFontSize, &QComboBox::activated, this, [this] { changeFontSize(); });
    connect(m_oAlignmentSegment, &QButtonGroup::idClicked, this, [this] { changeAlignment(); });
    connect(m_oFontColor, &QPushButton::clicked, this, [this] { clickFontColorButton(); });
    connect(m_oBackgroundColor, &QPushButton::clicked, this, [this] { clickBackgroundColorButton(); });

    // What the layout's awakening sets.
    m_view->setColor(QColor(240, 240, 240));
    paintFontColor(QColor());
    paintBackgroundColor(QColor());
    InspectorLayout::selectTag(m_oFontSize, 10);
}

TextUtilitiesController::~TextUtilitiesController()
{
    // Cuts the editor connections so the editor no longer calls into this controller. Deleting the
    // view also deletes every control parented to it.
    disconnect(m_selectionWatch);
    disconnect(m_anchorWatch);
    delete m_view;
}

QWidget* TextUtilitiesController::view() const
{
    return m_view;
}

QTextEdit* TextUtilitiesController::textView() const
{
    return m_textView;
}

void TextUtilitiesController::setTextView(QTextEdit* textView)
{
    // Drops the previous editor's connections so only the newest editor drives the controls; a
    // null editor leaves none.
    disconnect(m_selectionWatch);
    disconnect(m_anchorWatch);
    m_textView = textView;
    if (!textView)
        return;
    // A moved caret is a new (empty) selection too.
    auto show = [this] {
        const auto [location, length] = selectedRange();
        setString(location, length);
    };
    m_selectionWatch = connect(textView, &QTextEdit::cursorPositionChanged, this, show);
    m_anchorWatch = connect(textView, &QTextEdit::selectionChanged, this, show);
}

void TextUtilitiesController::setString(int location, int length)
{
    // Starts from the defaults: no colours, left alignment, size 12. An empty range or no editor
    // keeps them, so a bare caret shows the defaults. Later paragraphs and runs overwrite earlier
    // ones, so the last one that sets an attribute decides what shows.
    paintFontColor(QColor());
    paintBackgroundColor(QColor());
    selectAlignment(0);
    InspectorLayout::selectTag(m_oFontSize, 12);
    if (!m_textView)
        return;
    const QTextDocument* document = m_textView->document();
    textutilities::walkRuns(
        document, location, length,
        [this](const QTextBlockFormat& paragraph) {
            if (!paragraph.hasProperty(QTextFormat::BlockAlignment))
                return;
            // AlignAbsolute is masked off so absolute left or right still match. Justified and
            // other alignments select nothing and leave the earlier choice.
            const Qt::Alignment alignment = paragraph.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
            if (alignment == Qt::AlignLeft)
                selectAlignment(0);
            else if (alignment == Qt::AlignHCenter)
                selectAlignment(1);
            else if (alignment == Qt::AlignRight)
                selectAlignment(2);
        },
        [this, document](const QTextCharFormat& run) {
            if (run.hasProperty(QTextFormat::ForegroundBrush))
                paintFontColor(run.foreground().color());
            if (run.hasProperty(QTextFormat::BackgroundBrush))
                paintBackgroundColor(run.background().color());
            if (textutilities::hasFont(run))
                InspectorLayout::selectTag(m_oFontSize,
                                           static_cast<qint64>(run.font().resolve(document->defaultFont()).pointSizeF()));
        });
}

std::pair<int, int> TextUtilitiesController::selectedRange() const
{
    if (!m_textView)
        return {0, 0};
    const QTextCursor cursor = m_textView->textCursor();
    // Returns the start and the length; with no selection the length is 0 at the caret.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

std::optional<QFont> TextUtilitiesController::fontInRange(int location, int length) const
{
    std::optional<QFont> font;
    if (!m_textView)
        return font;
    const QTextDocument* document = m_textView->document();
    textutilities::walkRuns(
        document, location, length, [](const QTextBlockFormat&) {},
        [&font, document](const QTextCharFormat& run) {
            // The font is cleared on every run, so the result is the last run's font. It is empty
            // when that run sets no font or when the range is empty.
            font.reset();
            if (textutilities::hasFont(run))
                font = run.font().resolve(document->defaultFont());
        });
    return font;
}

void TextUtilitiesController::setValue(const QVariant& value, const QString& attribute)
{
    // A delegate takes every change in place of the text view.
    if (m_delegate)
        m_delegate->setValue(value, attribute);
    else
        iOSRichTextView::applyAttribute(m_textView, value, attribute);
}

void TextUtilitiesController::applyFont(bool bold, double size)
{
    // Size 0 asks for the system font at its own size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (size > 0)
        font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    setValue(font, QStringLiteral("NSFont"));
}

void TextUtilitiesController::buttonNormal()
{
    const auto [location, length] = selectedRange();
    const std::optional<QFont> font = fontInRange(location, length);
    // Keeps the selection's size; when no font is found, size 0 gives the system size.
    applyFont(false, font ? font->pointSizeF() : 0);
}

void TextUtilitiesController::buttonBold()
{
    const auto [location, length] = selectedRange();
    const std::optional<QFont> font = fontInRange(location, length);
    applyFont(true, font ? font->pointSizeF() : 0);
}

void TextUtilitiesController::changeFontSize()
{
    // A size keeps the weight, as Bold and Normal keep the size.
    const auto [location, length] = selectedRange();
    const std::optional<QFont> font = fontInRange(location, length);
    // The popup's text is the size, so "18" gives 18 points. The font is bold only when the
    // selection's font exists and is bold.
    applyFont(font && font->bold(), m_oFontSize->currentText().toInt());
}

void TextUtilitiesController::changeAlignment()
{
    // Segment tags map to the paragraph-style codes: left 0 to 0, centre 1 to 2, right 2 to 1.
    // With nothing checked, checkedId is -1 and the natural code is sent.
    int code = textutilities::kAlignNatural;
    switch (m_oAlignmentSegment->checkedId()) {
    case 0: code = textutilities::kAlignLeft; break;
    case 1: code = textutilities::kAlignCentred; break;
    case 2: code = textutilities::kAlignRight; break;
    default: break;
    }
    setValue(code, QStringLiteral("NSParagraphStyle"));
}

void TextUtilitiesController::clickFontColorButton()
{
    ColorPopover* popover = ColorPopover::shared();
    // The shared popover opens with its own current colour, not the well's; the colour picked
    // comes back through the callback.
    popover->showRelativeToWidget(m_oFontColor, popover->color(), this,
                                  [this](const QColor& color) { fontColorChanged(color); });
}

void TextUtilitiesController::clickBackgroundColorButton()
{
    ColorPopover* popover = ColorPopover::shared();
    popover->showRelativeToWidget(m_oBackgroundColor, popover->color(), this,
                                  [this](const QColor& color) { backgroundColorChanged(color); });
}

void TextUtilitiesController::fontColorChanged(const QColor& color)
{
    // Paints the well first, then sends the colour under the key for text colour.
    paintFontColor(color);
    setValue(color, QStringLiteral("NSColor"));
}

void TextUtilitiesController::backgroundColorChanged(const QColor& color)
{
    paintBackgroundColor(color);
    setValue(color, QStringLiteral("NSBackgroundColor"));
}

void TextUtilitiesController::paintFontColor(const QColor& color)
{
    // Keeps the member and the well showing the same colour.
    m_fontColor = color;
    m_oFontColor->setColor(color);
}

void TextUtilitiesController::paintBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_oBackgroundColor->setColor(color);
}

void TextUtilitiesController::selectAlignment(int tag)
{
    // A tag with no button changes nothing.
    if (QAbstractButton* button = m_oAlignmentSegment->button(tag))
        button->setChecked(true);
}
