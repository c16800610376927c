#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

// A price typed by the user, as the shop's product form and the catalog's
// record form take it: a text field and the message that says why a text is
// refused. A refused text is marked at once, as it is typed;
// when the field is left it gives the kept price back to the field, and the
// message stays until the next edit, so the user sees why.
//
// Prices are hundredths in 32 bits. The forms place the two controls.
class PriceField : public QObject {
public:
    // With `emptyForZero`, no price shows an empty field ("0.00" as its
    // placeholder) rather than "0.00".
    PriceField(QWidget* parent, bool emptyForZero);

    QLineEdit* field() const { return m_field; }
    QLabel* message() const { return m_message; }

    // The price typed, in hundredths; nothing for a text that is refused:
    // anything but digits with at most one decimal separator and two decimals
    // ("abc", "12 EUR", "1.505"), a negative amount, or one written with
    // thousands separators ("1,250.00", "1.250,00", "1 250"), which would
    // otherwise be read as a small price, or a price larger than can be
    // stored, which `tooLarge` then tells.
    static std::optional<qint32> priceFromText(const QString& text, bool* tooLarge = nullptr);

    // The width that shows the largest price whole in a field of that font.
    static int widthForLargestPrice(const QLineEdit* field);

    // Shows a stored price, which becomes the kept one; no refusal shows.
    void show(qint32 price);
    // The price the field stands for: the one typed, or the kept one while the text is refused.
    qint32 price() const;
    // Whether the message shows a refusal.
    bool refused() const { return m_refused; }
    // What leaving the field now would say: the refusal of the text in it,
    // or nothing when it is a price.
    QString pendingRefusal() const;
    // An edit of the text: a refused text is marked at once. Answers price().
    qint32 edit();
    // Leaving the field: a price becomes the kept one; a refused text gives
    // the kept price back to the field and the message says why. Answers
    // whether the text was a price.
    bool takeBack();

private:
    void mark(bool refused, const QString& typed = QString());
    QString refusalText(const QString& typed, bool leaving) const;
    QString text(qint32 price) const;

    QLineEdit* m_field = nullptr;
    QLabel* m_message = nullptr;
    bool m_emptyForZero = false;
    bool m_refused = false;
    // The price when the field was last shown or left: what a refused text keeps.
    qint32 m_keptPrice = 0;
};
