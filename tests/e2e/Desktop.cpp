#include "Desktop.h"

#include <QByteArray>
#include <QThread>

#include <map>

namespace e2e {

namespace {

constexpr int kStepTimeoutMs = 10'000;
// How often a wait for a window looks again.
constexpr int kPollIntervalMs = 20;

} // namespace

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

std::optional<WindowId> Desktop::WaitForWindow(
    const QString& caption, QDeadlineTimer deadline) const
{
    const QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--name"), ExactPattern(caption)};
    for (;;) {
        const ToolResult found = m_server.Run(QStringLiteral("xdotool"), arguments, deadline);
        // xdotool matches without regard to case: the caption must be the very text.
        for (const QByteArray& line : found.output.split('\n')) {
            bool isNumber = false;
            const WindowId window = line.trimmed().toULongLong(&isNumber);
            if (isNumber && WindowName(window) == caption) {
                return window;
            }
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("no window with the caption \"%1\"").arg(caption);
            return std::nullopt;
        }
        QThread::msleep(kPollIntervalMs);
    }
}

QString Desktop::WindowName(WindowId window) const
{
    const ToolResult name = Xdotool({QStringLiteral("getwindowname"), QString::number(window)});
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
        if (equals > 0) {
            values[line.left(equals)] = line.mid(equals + 1).toInt();
        }
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

bool Desktop::Focus(WindowId window) const
{
    const ToolResult focus = Xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    m_error = focus.errors;
    return focus.Succeeded();
}

bool Desktop::Press(const QString& keys) const
{
    const ToolResult press = Xdotool({QStringLiteral("key"), keys});
    m_error = press.errors;
    return press.Succeeded();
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
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace e2e
