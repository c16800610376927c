#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <optional>

class ColorButton;
class ColorView;
class QButtonGroup;
class QComboBox;
class QTextEdit;
class TextUtilitiesDelegate;

// A formatting bar for an editable text view: regular or bold type, size,
// text and background colour and paragraph alignment, applied to the view's
// selection; and, as the selection moves, the formatting found in it. It knows
// nothing of pages: each owner makes its own bar and hands it a text view.
//
// Attributes keep the names of the rich-text package the text is saved in:
// "NSFont" (a QFont), "NSColor" and "NSBackgroundColor" (a QColor) and
// "NSParagraphStyle" (an alignment code: 0 left, 1 right, 2 centred).
class TextUtilitiesController : public QObject {
public:
    TextUtilitiesController();
    ~TextUtilitiesController() override;

    QWidget* view() const;

    QTextEdit* textView() const;
    // Follows the view's selection from now on; the controls stay as they are.
    void setTextView(QTextEdit* textView);

    // When set, the attributes go to it rather than to the text view.
    void setDelegate(TextUtilitiesDelegate* delegate) { m_delegate = delegate; }

    // Shows the formatting of the range of the text view: the controls are
    // reset, then each run over the range, in order, sets what it carries.
    void setString(int location, int length);
    // The selection as (location, length); (0, 0) with no text view.
    std::pair<int, int> selectedRange() const;
    // The font of the last run over the range; none when that run has none.
    std::optional<QFont> fontInRange(int location, int length) const;
    // Adds the attribute over the selection; nothing at a bare caret.
    void setValue(const QVariant& value, const QString& attribute);

    // The bar's actions.
    void buttonNormal();
    void buttonBold();
    void changeFontSize();
    void changeAlignment();
    void clickFontColorButton();
    void clickBackgroundColorButton();
    void fontColorChanged(const QColor& color);
    void backgroundColorChanged(const QColor& color);

    // The controls, for the panel's tests.
    ColorButton* fontColorButton() const { return m_oFontColor; }
    ColorButton* backgroundColorButton() const { return m_oBackgroundColor; }
    QButtonGroup* alignmentSegment() const { return m_oAlignmentSegment; }
    QComboBox* fontSizePopup() const { return m_oFontSize; }
    // The colours the wells show (invalid: no swatch).
    QColor fontColor() const { return m_fontColor; }
    QColor backgroundColor() const { return m_backgroundColor; }

private:
    void applyFont(bool bold, double size);
    void paintFontColor(const QColor& color);
    void paintBackgroundColor(const QColor& color);
    void selectAlignment(int tag);

    QPointer<ColorView> m_view;
    ColorButton* m_oFontColor = nullptr;
    ColorButton* m_oBackgroundColor = nullptr;
    QButtonGroup* m_oAlignmentSegment = nullptr;
    QComboBox* m_oFontSize = nullptr;
    QPointer<QTextEdit> m_textView;
    QMetaObject::Connection m_selectionWatch;
    QMetaObject::Connection m_anchorWatch;
    TextUtilitiesDelegate* m_delegate = nullptr;
    QColor m_fontColor;
    QColor m_backgroundColor;
};
