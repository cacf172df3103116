#include "checkout/screens/QuickKeysView.h"

#include <QGridLayout>
#include <QHash>
#include <QImageReader>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionButton>

#include <algorithm>

namespace checkout {

namespace {

constexpr int kColumns = 18;      // keys in a row
constexpr int kSpacing = 3;
constexpr int kFirstRow = 18;     // keys 1..18 above, 19..21 below
constexpr int kGroupColumn = 4;   // where the taking-turns group starts below (one column apart)
constexpr int kSecondFirst = 22;  // 22..35
constexpr int kSecondLast = 35;
constexpr int kThirdLast = 40;    // 36..40

} // namespace

// --- PictureKey

namespace {

constexpr int kInset = 3;       // the key's frame around its picture
constexpr int kCaptionLines = 2;

bool vowel(QChar c)
{
    return QStringLiteral("AEIİOÖUÜÂÎÛaeıioöuüâîû").contains(c);
}

// Where a word longer than a line is broken: the longest head that fits,
// ended at a Turkish syllable (before a consonant that a vowel follows, or
// between two vowels: DOMA-TES, SALATA-LIK, MAYDA-NOZ), with a hyphen when
// that fits too; a word without such a place is cut where the line ends.
// Returns the line and the head's length.
std::pair<QString, int> breakWord(const QString& word, const QFontMetrics& m, int width)
{
    int fits = 1;
    while (fits < word.size() && m.horizontalAdvance(word.left(fits + 1)) <= width)
        ++fits;
    for (int i = std::min(fits, int(word.size()) - 1); i >= 2; --i) {
        const bool syllable = vowel(word[i]) ? vowel(word[i - 1]) : i + 1 < word.size() && vowel(word[i + 1]);
        const QString head = word.left(i);
        if (!syllable || std::none_of(head.cbegin(), head.cend(), vowel))
            continue;
        const QString hyphened = head + u'-';
        return {m.horizontalAdvance(hyphened) <= width ? hyphened : head, i};
    }
    return {word.left(fits), fits};
}

// The caption broken into lines of at most width: between words where a word
// fits, inside a word that is longer than a line (breakWord); the last line
// cut with "…".
QStringList wrap(const QString& caption, const QFontMetrics& m, int width)
{
    QStringList lines;
    QString rest = caption.simplified();
    while (!rest.isEmpty() && width > 0) {
        if (lines.size() == kCaptionLines - 1 || m.horizontalAdvance(rest) <= width) {
            lines << m.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        const QStringList words = rest.split(u' ');
        QString line;
        int used = 0;
        for (const QString& w : words) {
            const QString longer = line.isEmpty() ? w : line + u' ' + w;
            if (m.horizontalAdvance(longer) > width)
                break;
            line = longer;
            ++used;
        }
        if (used == 0) { // a word longer than the line
            const auto [head, length] = breakWord(words[0], m, width);
            line = head;
            rest = rest.mid(length);
        } else {
            rest = words.mid(used).join(u' ');
        }
        lines << line;
    }
    return lines;
}

} // namespace

PictureKey::PictureKey(int key, QWidget* parent) : QAbstractButton(parent), key_(key)
{
    setObjectName(QStringLiteral("quickKey") + QString::number(key));
    setFocusPolicy(Qt::NoFocus); // the keys stay in the barcode field
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Small and a little narrow, so that a word of a product's name fits a key
    // (larger on larger keys: see fit()).
    QFont f = font();
    f.setPointSize(7);
    f.setBold(true);
    f.setStretch(QFont::SemiCondensed);
    setFont(f);
}

QSize PictureKey::sizeHint() const
{
    return {44, 48};
}

QSize PictureKey::minimumSizeHint() const
{
    return {36, 40};
}

int PictureKey::captionWidth() const
{
    return std::max(0, width() - 2 * kInset - 2);
}

void PictureKey::setCaption(const QString& caption)
{
    caption_ = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    fit();
}

void PictureKey::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PictureKey::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    fit();
}

void PictureKey::fit()
{
    // 7 points on the keys of a 1376 x 768 screen, up to 10 on a full-screen till's.
    const int points = std::clamp(width() / 7, 7, 10);
    if (font().pointSize() != points) {
        QFont f = font();
        f.setPointSize(points);
        setFont(f);
    }
    lines_ = wrap(caption_, fontMetrics(), captionWidth());
    update();
}

void PictureKey::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);

    const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (!picture_.isNull()) {
        const QPixmap shown = picture_.scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QRect at(QPoint(0, 0), shown.size());
        at.moveCenter(inner.center());
        p.drawPixmap(at, shown);
    }
    if (lines_.isEmpty())
        return;
    const QFontMetrics m = fontMetrics();
    const int height = int(lines_.size()) * m.height() + 2;
    // Over a picture, on a light band at its foot; without one, in the middle.
    QRect band(inner.left(), picture_.isNull() ? inner.center().y() - height / 2 : inner.bottom() + 1 - height,
               inner.width(), height);
    if (!picture_.isNull())
        p.fillRect(band, QColor(255, 255, 255, 215));
    p.setPen(QColor(0x0b, 0x2a, 0x4a));
    p.drawText(band, Qt::AlignCenter, lines_.join(u'\n'));
}

// --- QuickKeysView

QuickKeysView::QuickKeysView(QuickKeys& keys, QWidget* parent) : QWidget(parent), keys_(keys)
{
    setObjectName(QStringLiteral("quickKeys"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kSpacing);

    auto makeKey = [&](int k, QWidget* parent) {
        auto* b = new PictureKey(k, parent);
        connect(b, &QAbstractButton::clicked, this, [this, k] { Q_EMIT pressed(k); });
        buttons_.append(b);
        return b;
    };
    if (!keys_.style().groups) {
        // One group: the keys in two rows, the first one the longer.
        const int count = keys_.style().buttons;
        const int columns = (count + 1) / 2;
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        for (int k = 1; k <= count; ++k)
            grid->addWidget(makeKey(k, this), (k - 1) / columns, (k - 1) % columns);
    } else {
        for (int c = 0; c < kColumns; ++c)
            grid->setColumnStretch(c, 1);
        for (int k = 1; k <= kSecondFirst - 1; ++k) {
            const int at = k - 1;
            grid->addWidget(makeKey(k, this), at < kFirstRow ? 0 : 1, at < kFirstRow ? at : at - kFirstRow);
        }
        buildGroups(grid, makeKey);
    }

    connect(&keys_, &QuickKeys::keysChanged, this, &QuickKeysView::reload);
    connect(&keys_, &QuickKeys::groupChanged, this, &QuickKeysView::showGroup);
    setFixedHeight(2 * 50 + kSpacing);
    reload();
    showGroup();
}

// The two groups that take turns in one place, their keys under the columns
// above, and the two buttons that choose between them.
void QuickKeysView::buildGroups(QGridLayout* grid, const std::function<PictureKey*(int, QWidget*)>& makeKey)
{
    auto makeGroup = [&](const char* name, int first, int last) {
        auto* g = new QWidget(this);
        g->setObjectName(QString::fromLatin1(name));
        auto* row = new QGridLayout(g);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kSpacing);
        const int span = kColumns - kGroupColumn;
        for (int c = 0; c < span; ++c)
            row->setColumnStretch(c, 1);
        for (int k = first; k <= last; ++k)
            row->addWidget(makeKey(k, g), 0, k - first);
        for (int c = last - first + 1; c < span; ++c) // the empty places keep the keys under their columns
            row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, c);
        grid->addWidget(g, 1, kGroupColumn, 1, span);
        return g;
    };
    secondGroup_ = makeGroup("quickKeys2", kSecondFirst, kSecondLast);
    thirdGroup_ = makeGroup("quickKeys3", kSecondLast + 1, kThirdLast);

    auto makeChoice = [&](const QString& caption, QuickKeys::Group group, int row) {
        auto* b = new QPushButton(caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 24);
        connect(b, &QPushButton::clicked, this, [this, group] {
            showGroup(); // the checked state is the desk's, not the click's
            Q_EMIT groupChosen(group);
        });
        grid->addWidget(b, row, kColumns);
        return b;
    };
    second_ = makeChoice(QStringLiteral("ürünler 2"), QuickKeys::Group::Second, 0);
    third_ = makeChoice(QStringLiteral("ürünler 3"), QuickKeys::Group::Third, 1);
}

PictureKey* QuickKeysView::key(int number) const
{
    return number >= 1 && number <= buttons_.size() ? buttons_[number - 1] : nullptr;
}

QWidget* QuickKeysView::group(QuickKeys::Group group) const
{
    return group == QuickKeys::Group::Second ? secondGroup_ : thirdGroup_;
}

QPushButton* QuickKeysView::groupButton(QuickKeys::Group group) const
{
    return group == QuickKeys::Group::Second ? second_ : third_;
}

bool QuickKeysView::refreshKey(int number)
{
    QHash<QString, QPixmap> read;
    return refreshKey(number, read);
}

// With the pictures read so far: the keys without a picture of their own share one file.
bool QuickKeysView::refreshKey(int number, QHash<QString, QPixmap>& read)
{
    PictureKey* b = key(number);
    if (!b)
        return false;
    b->setCaption(keys_.caption(number));
    const QString path = keys_.picturePath(number);
    auto it = read.find(path);
    if (it == read.end()) {
        const QImage image = QImageReader(path).read();
        it = read.insert(path, image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    b->setPicture(*it);
    return !it->isNull();
}

void QuickKeysView::reload()
{
    QHash<QString, QPixmap> read;
    for (PictureKey* b : buttons_)
        refreshKey(b->key(), read); // a file that holds no picture leaves the key without one
}

void QuickKeysView::showGroup()
{
    if (!secondGroup_)
        return; // one group only
    const bool second = keys_.shownGroup() == QuickKeys::Group::Second;
    secondGroup_->setVisible(second);
    thirdGroup_->setVisible(!second);
    second_->setChecked(second);
    third_->setChecked(!second);
}

// The keys' rows as high as a key is wide, within reason.
void QuickKeysView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int keyWidth = buttons_.isEmpty() ? 44 : buttons_.first()->width();
    const int rowHeight = std::clamp(keyWidth + 4, 50, 76);
    const int height = 2 * rowHeight + kSpacing;
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
    // A height set while the window was being laid out can reach the widget
    // without its keys being laid out again: lay them out in what it has now.
    if (layout()->geometry() != rect())
        layout()->setGeometry(rect());
}

} // namespace checkout
