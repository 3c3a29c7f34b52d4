/*
 * Answers each question and carries out each action by running command-line X tools on the test's
 * server and parsing the text or picture they print. The waiting methods repeat such runs through
 * WaitUntil until their condition holds or the deadline passes. The const methods share the
 * mutable m_error: a later step can overwrite it, so read it right after the step that failed.
 * Keys go to whichever window has the focus, so Focus must come before Press and Hold.
 */
#include "Desktop.h"

#include <QByteArray>

#include <map>

#include "QtWaitUntil.h"

namespace e2e {

namespace {

constexpr int kStepTimeoutMs = 10'000;

} // namespace

// The ten seconds count from the call, so each step needs a fresh deadline instead of one kept
// from an earlier step.
QDeadlineTimer StepDeadline() { return QDeadlineTimer(kStepTimeoutMs); }

QString ExactPattern(const QString& text)
{
    static const QString special = QStringLiteral(R"(\.[]()*+?{}|^$)");
    QString pattern = QStringLiteral("^");
    for (const QChar c : text) {
        if (special.contains(c)) {
            pattern += QLatin1Char('\\');
        }
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

bool Desktop::Available() { return XServer::Available({"xdotool", "import"}); }

ToolResult Desktop::Xdotool(const QStringList& arguments) const
{
    return m_server.Run(QStringLiteral("xdotool"), arguments, StepDeadline());
}

// The pattern search narrows the candidates, and WindowName then decides. If several windows bear
// the caption, the first one xdotool lists is taken.
std::optional<WindowId> Desktop::WaitForWindow(
    const QString& caption, QDeadlineTimer deadline) const
{
    const QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--name"), ExactPattern(caption)};
    std::optional<WindowId> shown;
    const auto found = [&] {
        // Run directly instead of through Xdotool, so that the search is held to the caller's
        // deadline and not to a new step's.
        const ToolResult search = m_server.Run(QStringLiteral("xdotool"), arguments, deadline);
        // xdotool matches without regard to case: the caption must be the very text.
        for (const QByteArray& line : search.output.split('\n')) {
            bool isNumber = false;
            // The output ends with a newline, so split gives an empty last piece; it fails the
            // conversion and is passed over.
            const WindowId window = line.trimmed().toULongLong(&isNumber);
            if (isNumber && WindowName(window) == caption) {
                shown = window;
                return true;
            }
        }
        return false;
    };
    if (!testing_support::WaitUntil(found, deadline)) {
        m_error = QStringLiteral("no window with the caption \"%1\"").arg(caption);
        return std::nullopt;
    }
    return shown;
}

bool Desktop::WaitForNoWindow(const QString& caption, QDeadlineTimer deadline) const
{
    const QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--name"), ExactPattern(caption)};
    const auto gone = [&] {
        const ToolResult found = Xdotool(arguments);
        bool shown = false;
        for (const QByteArray& line : found.output.split('\n')) {
            bool isNumber = false;
            const WindowId window = line.trimmed().toULongLong(&isNumber);
            // A window that closes between the search and this query has no name to give, so it
            // does not count as shown.
            shown = shown || (isNumber && WindowName(window) == caption);
        }
        // Only a search that finished can show absence, since one cut short may also print
        // nothing. Success is not required, because xdotool search exits with a failure code when
        // nothing matches.
        return found.finished && !shown;
    };
    if (!testing_support::WaitUntil(gone, deadline)) {
        m_error = QStringLiteral("the window \"%1\" is still there").arg(caption);
        return false;
    }
    return true;
}

// Counts the non-empty lines: "12\n34\n" splits into three pieces and gives 2. A failed search
// without output counts as 0.
int Desktop::VisibleWindows(qint64 processId) const
{
    const ToolResult found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(processId)});
    int count = 0;
    for (const QByteArray& line : found.output.split('\n')) {
        count += line.trimmed().isEmpty() ? 0 : 1;
    }
    return count;
}

bool Desktop::WaitForVisibleWindows(qint64 processId, int count, QDeadlineTimer deadline) const
{
    // Kept outside the condition so that the message can tell the last count seen.
    int visible = 0;
    if (!testing_support::WaitUntil(
            [&] { return (visible = VisibleWindows(processId)) == count; }, deadline)) {
        m_error = QStringLiteral("%1 windows on screen, not %2").arg(visible).arg(count);
        return false;
    }
    return true;
}

QString Desktop::WindowName(WindowId window) const
{
    const ToolResult name = Xdotool({QStringLiteral("getwindowname"), QString::number(window)});
    // Cuts off just the newline xdotool adds; trimming would also take spaces that belong to the
    // caption. A failed query gives an empty name.
    return name.Succeeded() ? QString::fromUtf8(name.output).chopped(1) : QString();
}

QRect Desktop::WindowGeometry(WindowId window) const
{
    const ToolResult shell = Xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    if (!shell.Succeeded()) {
        m_error = shell.errors;
        return {};
    }
    // Lines of NAME=value.
    std::map<QByteArray, int> values;
    for (const QByteArray& line : shell.output.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Passes over lines without an equals sign, where indexOf gives -1, and lines with nothing
        // before it.
        if (equals > 0) {
            values[line.left(equals)] = line.mid(equals + 1).toInt();
        }
    }
    // A name missing from the output reads as 0, because operator[] inserts a zero value.
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

QRect Desktop::WindowOnScreen(WindowId window) const
{
    const ToolResult info = m_server.Run(QStringLiteral("xwininfo"),
        {QStringLiteral("-id"), QString::number(window)}, StepDeadline());
    if (!info.Succeeded()) {
        m_error = info.errors;
        return {};
    }
    // Lines of "  Name: value".
    std::map<QByteArray, int> values;
    for (const QByteArray& line : info.output.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            // Both sides are trimmed, so "  Width: 470" is stored as "Width" with 470. Values that
            // are not plain numbers become 0; the result uses just four numeric ones.
            values[line.left(colon).trimmed()] = line.mid(colon + 1).trimmed().toInt();
        }
    }
    return {values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
        values["Height"]};
}

bool Desktop::Focus(WindowId window) const
{
    const ToolResult focus = Xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    // Set on success too, so a reason left by an earlier step does not linger.
    m_error = focus.errors;
    return focus.Succeeded();
}

// Takes xdotool's key names, joined by plus signs for a chord, such as "ctrl+s". No window is
// named, so the focused one receives them.
bool Desktop::Press(const QString& keys) const
{
    const ToolResult press = Xdotool({QStringLiteral("key"), keys});
    m_error = press.errors;
    return press.Succeeded();
}

bool Desktop::Hold(const QString& key, bool down) const
{
    const ToolResult hold
        = Xdotool({down ? QStringLiteral("keydown") : QStringLiteral("keyup"), key});
    m_error = hold.errors;
    return hold.Succeeded();
}

bool Desktop::Click(WindowId window, QPoint point, int button) const
{
    // Move and click are chained in one xdotool run, and --sync holds the click back until the
    // pointer has moved. With --window the point counts from the window's top-left corner.
    const ToolResult click = Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
        QStringLiteral("--window"), QString::number(window), QString::number(point.x()),
        QString::number(point.y()), QStringLiteral("click"), QString::number(button)});
    m_error = click.errors;
    return click.Succeeded();
}

QMargins Desktop::FrameExtents(WindowId window) const
{
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const ToolResult property = m_server.Run(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")},
        StepDeadline());
    const qsizetype equals = property.output.indexOf('=');
    // For a window without the property xprop prints a line with no equals sign, which gives empty
    // margins. m_error is left as it was.
    if (!property.Succeeded() || equals < 0) {
        return {};
    }
    const QList<QByteArray> values = property.output.mid(equals + 1).split(',');
    if (values.size() != 4) {
        return {};
    }
    // QMargins takes left, top, right, bottom, so the middle two values change places: "1, 2, 20,
    // 5" becomes left 1, top 20, right 2, bottom 5.
    return {values[0].trimmed().toInt(), values[2].trimmed().toInt(), values[1].trimmed().toInt(),
        values[3].trimmed().toInt()};
}

// Success means that the request was sent, not that the window has its new size; a caller must
// wait for the geometry to change.
bool Desktop::Resize(WindowId window, QSize size) const
{
    const ToolResult resize = Xdotool({QStringLiteral("windowsize"), QString::number(window),
        QString::number(size.width()), QString::number(size.height())});
    m_error = resize.errors;
    return resize.Succeeded();
}

bool Desktop::SetMaximized(WindowId window, bool maximized) const
{
    // With -i wmctrl takes the window by its number instead of by its title. Both directions
    // change in one request.
    const ToolResult state = m_server.Run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window), QStringLiteral("-b"),
            (maximized ? QStringLiteral("add") : QStringLiteral("remove"))
                + QStringLiteral(",maximized_vert,maximized_horz")},
        StepDeadline());
    m_error = state.errors;
    return state.Succeeded();
}

QImage Desktop::Screenshot() const
{
    const ToolResult shot = m_server.Run(QStringLiteral("import"),
        {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
            QStringLiteral("png:-")},
        StepDeadline());
    if (!shot.Succeeded()) {
        m_error = shot.errors;
        return {};
    }
    QImage image = QImage::fromData(shot.output, "PNG");
    if (image.isNull()) {
        m_error = QStringLiteral("import gave no picture");
        return {};
    }
    // One fixed pixel format, whatever kind of PNG import chose to write.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace e2e
