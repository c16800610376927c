#include "BackOffice/PriceField.h"

#include "Extensions/StringExtensions.h"
#include "Platform/Localized.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
namespace pricefield {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const QString kRefusedStyle = QStringLiteral("QLineEdit { border: 2px solid #c62828; border-radius: 3px; }");

} // namespace pricefield
}

PriceField::PriceField(QWidget* parent, bool emptyForZero)
    : QObject(parent)
    , m_emptyForZero(emptyForZero)
{
    m_field = new QLineEdit(parent);
    m_field->setPlaceholderText(QStringLiteral("0.00"));
    m_message = new QLabel(Localized(QStringLiteral("STORE_PRICE_REFUSED")), parent);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_message->hide();
    connect(m_field, &QLineEdit::textEdited, this, &PriceField::edit);
    connect(m_field, &QLineEdit::editingFinished, this, &PriceField::takeBack);
}

std::optional<qint32> PriceField::priceFromText(const QString& typed, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    int separators = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-') || c == QChar(0x2212))
            return std::nullopt;
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            ++separators;
        // Digits grouped by spaces or apostrophes are thousands.
        const bool grouping = c.isSpace() || c == QLatin1Char('\'') || c == QChar(0x2019);
        if (grouping && i > 0 && pricefield::isDigit(text[i - 1]))
            return std::nullopt;
    }
    if (separators > 1)
        return std::nullopt;
    // Digits, then at most one separator and two decimals: "12", "12,5",
    // "12.50", ".5". Anything else ("abc", "12 EUR", "1.505") is no price.
    static const QRegularExpression price(QStringLiteral("^(\\d+([.,]\\d{0,2})?|[.,]\\d{1,2})$"));
    if (!price.match(text).hasMatch())
        return std::nullopt;
    const std::optional<int> hundredths = StringExtensions::convertToStorablePrice(text);
    if (tooLarge)
        *tooLarge = !hundredths;
    return hundredths;
}

int PriceField::widthForLargestPrice(const QLineEdit* field)
{
    // As the field measures its own text: the text, its margins and the frame
    // the style draws, and room for the refusal's thicker border.
    const int text = field->fontMetrics().horizontalAdvance(StringExtensions::stringWithPrice(StringExtensions::kLargestPrice));
    const QMargins margins = field->textMargins() + field->contentsMargins();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QSize inside(text + margins.left() + margins.right() + 2 * 2 + 1 + 4, field->height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, field).width();
}

void PriceField::show(qint32 price)
{
    m_keptPrice = price;
    m_field->setText(text(price));
    mark(false);
}

qint32 PriceField::price() const
{
    return priceFromText(m_field->text()).value_or(m_keptPrice);
}

QString PriceField::pendingRefusal() const
{
    return priceFromText(m_field->text()) ? QString() : refusalText(m_field->text(), true);
}

bool PriceField::takeBack()
{
    if (const std::optional<qint32> typed = priceFromText(m_field->text())) {
        m_keptPrice = *typed;
        return true;
    }
    const QString typed = m_field->text();
    m_field->setText(text(m_keptPrice));
    mark(true, typed);
    return false;
}

qint32 PriceField::edit()
{
    // Only a whole text that is a price counts. The valid beginnings of a
    // refused text ("1.23" of "1.234,56", "12" of "12 EUR") were taken as they
    // were typed: a refusal gives back the price the field started with.
    mark(!priceFromText(m_field->text()));
    return price();
}

void PriceField::mark(bool refused, const QString& typed)
{
    m_refused = refused;
    m_field->setStyleSheet(refused ? pricefield::kRefusedStyle : QString());
    if (refused)
        m_message->setText(refusalText(typed.isEmpty() ? m_field->text() : typed, !typed.isEmpty()));
    m_message->setVisible(refused);
}

QString PriceField::refusalText(const QString& typed, bool leaving) const
{
    bool tooLarge = false;
    priceFromText(typed, &tooLarge);
    if (tooLarge)
        return Localized(QStringLiteral("STORE_PRICE_TOO_LARGE"))
            .arg(StringExtensions::stringWithPrice(StringExtensions::kLargestPrice));
    if (!leaving)
        return Localized(QStringLiteral("STORE_PRICE_REFUSED"));
    // A long text typed is shortened: the message keeps to its two lines.
    const QString shown = QFontMetrics(m_message->font()).elidedText(typed.trimmed(), Qt::ElideMiddle, 200);
    return Localized(QStringLiteral("STORE_PRICE_REFUSED_KEPT")).arg(shown);
}

QString PriceField::text(qint32 price) const
{
    return price == 0 && m_emptyForZero ? QString() : StringExtensions::stringWithPrice(price);
}
