#include "window/BoardAccessible.h"

#include <QAccessible>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/GameBoard.h"
#include "engine/ShapeCatalogue.h"
#include "platform/Translate.h"
#include "platform/qt/QtText.h"
#include "res/BoardTexts.h"
#include "window/zaptile3View.h"

namespace window {

namespace {

using platform::ToQString;
using State = BoardStatus::State;
using Told = engine::Outcome::Kind;

// The state words the board paints, and two it has no need of: a board that never ran, and
// a game that ended by itself (the board says 已停止 for both, beside a picture that shows
// which).
constexpr std::string_view kNotStarted = ZT_TEXT("zaptile3", "未开始");
constexpr std::string_view kEnded = ZT_TEXT("zaptile3", "已结束");
// Whose game in what state (%1 the state word): the player's, or the computer's.
constexpr std::string_view kGameName = ZT_TEXT("zaptile3", "游戏：%1");
constexpr std::string_view kComputerGameName = ZT_TEXT("zaptile3", "电脑演示：%1");
// The score and the speed (%1, %2), as the board's labels call them.
constexpr std::string_view kFigures = ZT_TEXT("zaptile3", "积分: %1，速度: %2");
constexpr std::string_view kNextLabel = ZT_TEXT("zaptile3", "下一块: ");

std::string_view StateWord(State state)
{
    switch (state) {
    case State::NotStarted:
        return kNotStarted;
    case State::Running:
        return res::board::kRunning;
    case State::Paused:
        return res::board::kPaused;
    case State::Stopped:
        return res::board::kStopped;
    case State::Ended:
        return kEnded;
    }
    return kNotStarted;
}

// The pieces' names.
constexpr std::string_view kBar = ZT_TEXT("zaptile3", "长条");
constexpr std::string_view kJ = ZT_TEXT("zaptile3", "J 形");
constexpr std::string_view kL = ZT_TEXT("zaptile3", "L 形");
constexpr std::string_view kT = ZT_TEXT("zaptile3", "T 形");
constexpr std::string_view kSquare = ZT_TEXT("zaptile3", "方块");
constexpr std::string_view kS = ZT_TEXT("zaptile3", "S 形");
constexpr std::string_view kZ = ZT_TEXT("zaptile3", "Z 形");
// The piece each shape code is one turn of, in the catalogue's order.
constexpr std::array<std::string_view, engine::kLastShape - engine::kFirstShape + 1> kPieceNames{
    kBar, kBar, kJ, kJ, kJ, kJ, kL, kL, kL, kL, kT, kT, kT, kT, kSquare, kS, kS, kZ, kZ};

std::string_view PieceName(int shape)
{
    if (shape < engine::kFirstShape || shape > engine::kLastShape) {
        return {};
    }
    return kPieceNames[static_cast<std::size_t>(shape - engine::kFirstShape)];
}

// A text in the player's language.
QString Shown(std::string_view text) { return ToQString(platform::Tr(text)); }

// A label of the board's status panel and one blank after its colon, which the board's own
// texts have or not as its layout needs.
QString Label(std::string_view label) { return Shown(label).trimmed() + QLatin1Char(' '); }

} // namespace

BoardStatus BoardStatus::After(
    const BoardStatus& before, const CGameBoard& game, const engine::Outcome& outcome)
{
    BoardStatus after{before.state, game.m_nScore, game.m_nSpeed, game.m_nNextShape};
    switch (outcome.kind) {
    case Told::Began:
    case Told::Resumed:
        after.state = State::Running;
        break;
    case Told::Paused:
        after.state = State::Paused;
        break;
    case Told::Stopped:
    case Told::Reset:
        // Both empty the well; a board that never ran stays so.
        if (before.state != State::NotStarted) {
            after.state = State::Stopped;
        }
        break;
    case Told::Played:
        if (outcome.play.Ended()) {
            after.state = State::Ended;
        }
        break;
    case Told::Nothing:
        break;
    }
    return after;
}

QString BoardStatus::Name(bool computers) const
{
    return Shown(computers ? kComputerGameName : kGameName).arg(Shown(StateWord(state)));
}

QString BoardStatus::Description() const { return Shown(kFigures).arg(score).arg(speed); }

QString BoardStatus::Text() const
{
    QString text = Label(res::board::kStateLabel) + Shown(StateWord(state)) + QLatin1Char('\n')
        + Label(res::board::kScoreLabel) + QString::number(score) + QLatin1Char('\n')
        + Label(res::board::kSpeedLabel) + QString::number(speed);
    // The preview box stays empty until a game deals its first piece.
    if (state != State::NotStarted && !PieceName(nextShape).empty()) {
        text += QLatin1Char('\n') + Shown(kNextLabel) + Shown(PieceName(nextShape));
    }
    return text;
}

std::vector<QAccessible::Event> BoardChanges(const BoardStatus& before, const BoardStatus& after)
{
    std::vector<QAccessible::Event> changes;
    const bool stateChanged = before.state != after.state;
    const bool figuresChanged = before.score != after.score || before.speed != after.speed;
    if (stateChanged) {
        changes.push_back(QAccessible::NameChanged);
    }
    if (figuresChanged) {
        changes.push_back(QAccessible::DescriptionChanged);
    }
    if (stateChanged || figuresChanged) {
        changes.push_back(QAccessible::TextUpdated);
    }
    return changes;
}

void AnnounceBoardChange(QWidget& view, const BoardStatus& before, const BoardStatus& after)
{
    if (!QAccessible::isActive()) {
        return;
    }
    for (const QAccessible::Event change : BoardChanges(before, after)) {
        if (change == QAccessible::TextUpdated) {
            QAccessibleTextUpdateEvent event(&view, 0, before.Text(), after.Text());
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleEvent event(&view, change);
            QAccessible::updateAccessibility(&event);
        }
    }
}

BoardAccessible::BoardAccessible(CZaptile3View& view)
    : QAccessibleWidget(&view, QAccessible::Canvas)
{ }

const CZaptile3View& BoardAccessible::View() const
{
    return *static_cast<const CZaptile3View*>(widget());
}

const BoardStatus& BoardAccessible::Status() const { return View().AccessibleStatus(); }

QString BoardAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        // A screen reader says whose game it is: the computer's plays on a view of its own.
        return Status().Name(View().GetDriver() == CZaptile3View::Driver::Computer);
    case QAccessible::Description:
        return Status().Description();
    default:
        return QAccessibleWidget::text(kind);
    }
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void BoardAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString BoardAccessible::text(int startOffset, int endOffset) const
{
    const QString whole = Status().Text();
    const auto start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const auto end
        = endOffset < 0 ? whole.size() : std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.mid(start, end - start);
}

int BoardAccessible::characterCount() const { return static_cast<int>(Status().Text().size()); }

QString BoardAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void BoardAccessible::Install()
{
    QAccessible::installFactory([](const QString& key, QObject* object) -> QAccessibleInterface* {
        if (key != QLatin1String("CZaptile3View")) {
            return nullptr;
        }
        auto* view = qobject_cast<CZaptile3View*>(object);
        return view ? new BoardAccessible(*view) : nullptr;
    });
}

} // namespace window
