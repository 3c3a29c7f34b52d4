#include "platform/qt/ControlBuilder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

using Kind = ControlTemplate::Kind;

Qt::Alignment StaticAlignment(std::uint32_t controlStyle)
{
    switch (controlStyle & style::SS_TYPEMASK) {
    case style::SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case style::SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

Qt::Alignment GroupTitleAlignment(std::uint32_t controlStyle)
{
    switch (controlStyle & style::BS_CENTER) {
    case style::BS_CENTER:
        return Qt::AlignHCenter;
    case style::BS_RIGHT:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

bool TakesFocus(Kind kind)
{
    switch (kind) {
    case Kind::DefPushButton:
    case Kind::PushButton:
    case Kind::Edit:
    case Kind::CheckBox:
    case Kind::HotKey:
    case Kind::ListView:
        return true;
    case Kind::Static:
    case Kind::GroupBox:
    case Kind::Icon:
    case Kind::Bitmap:
        return false;
    }
    return false;
}

void ApplyFocusPolicy(QWidget* widget, const ControlTemplate& control)
{
    if (!TakesFocus(control.kind)) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.style & style::WS_TABSTOP) {
        widget->setFocusPolicy(Qt::StrongFocus);
    } else {
        widget->setFocusPolicy(Qt::ClickFocus);
    }
}

QWidget* BuildPicture(const ControlTemplate& control, QWidget& dialog, const DialogBaseUnits& units,
    const DialogResources& resources)
{
    auto* label = new QLabel(&dialog);
    QRect rect = units.Map(control.x, control.y, control.cx, control.cy);
    const QPixmap picture = resources.picture ? resources.picture(control.picture) : QPixmap();
    if (!picture.isNull()) {
        // A picture control takes the size of its picture; only the position is the
        // template's.
        label->setPixmap(picture);
        rect.setSize(picture.deviceIndependentSize().toSize());
    }
    label->setGeometry(rect);
    if (resources.pictureName) {
        label->setAccessibleName(resources.pictureName(control.picture));
    }
    return label;
}

QWidget* BuildHotKey(
    const ControlTemplate& control, QWidget& dialog, const DialogResources& resources)
{
    QWidget* widget = resources.hotKey ? resources.hotKey(control, &dialog) : nullptr;
    if (!widget) {
        auto* placeholder = new QLineEdit(&dialog);
        placeholder->setReadOnly(true);
        placeholder->setFrame(control.style & style::WS_BORDER);
        widget = placeholder;
    }
    if (widget->parentWidget() != &dialog) {
        widget->setParent(&dialog);
    }
    return widget;
}

// How far a label is from the field it would name: on the field's line to its left, or just
// above it; nothing when it is neither.
std::optional<int> Distance(const QRect& label, const QRect& field)
{
    if (label.center().y() >= field.top() && label.center().y() <= field.bottom()) {
        return label.right() < field.left() ? std::optional(field.left() - label.right())
                                            : std::nullopt;
    }
    const bool across = label.left() <= field.right() && field.left() <= label.right();
    const int gap = field.top() - label.bottom();
    return across && gap > 0 && gap <= field.height() ? std::optional(gap) : std::nullopt;
}

// A text label that may name a field: pictures name nothing, and a label that shows "&" as
// it is (SS_NOPREFIX) keeps showing it.
bool CanName(const QObject* object)
{
    const auto* label = qobject_cast<const QLabel*>(object);
    return label != nullptr && label->pixmap().isNull() && !label->text().isEmpty()
        && !label->property("noPrefix").toBool() && label->buddy() == nullptr;
}

// The candidate at the least distance of those at any; nullptr when none is.
template <typename Widget, typename DistanceOf>
Widget* Nearest(const QList<Widget*>& candidates, DistanceOf distanceOf)
{
    Widget* nearest = nullptr;
    int best = 0;
    for (Widget* candidate : candidates) {
        const std::optional<int> distance = distanceOf(candidate);
        if (distance && (nearest == nullptr || *distance < best)) {
            nearest = candidate;
            best = *distance;
        }
    }
    return nearest;
}

bool IsField(const QObject* object) { return qobject_cast<const QLineEdit*>(object) != nullptr; }

// Makes a label the buddy of the field it names, so that its mnemonic moves the focus there
// and a screen reader reads it as the field's name. The templates list a label after its
// field, or all the labels before all the fields, so the pair is found by place, not by
// order: the nearest label on the field's line to its left, or just above it, whichever of
// the two is built second.
void PairWithLabel(QWidget* built, QWidget& dialog)
{
    const QObjectList& siblings = dialog.children();
    const auto labels = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const auto named = [&labels](const QWidget* field) {
        return std::any_of(labels.begin(), labels.end(),
            [field](const QLabel* label) { return label->buddy() == field; });
    };
    if (auto* label = qobject_cast<QLabel*>(built); label && CanName(label)) {
        QList<QWidget*> fields;
        for (QObject* sibling : siblings) {
            if (auto* field = qobject_cast<QWidget*>(sibling); IsField(field) && !named(field)) {
                fields.append(field);
            }
        }
        if (QWidget* field = Nearest(fields, [label](const QWidget* candidate) {
                return Distance(label->geometry(), candidate->geometry());
            })) {
            label->setBuddy(field);
        }
        return;
    }
    if (!IsField(built) || named(built)) {
        return;
    }
    if (QLabel* label = Nearest(labels, [built](const QLabel* candidate) {
            return CanName(candidate) ? Distance(candidate->geometry(), built->geometry())
                                      : std::nullopt;
        })) {
        label->setBuddy(built);
    }
}

} // namespace

QWidget* BuildControl(const ControlTemplate& control, QWidget& dialog, const DialogBaseUnits& units,
    const DialogResources& resources)
{
    // Every text of a template is the player's to read, in the player's language.
    const QString text = ToQString(Tr(control.text));
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::DefPushButton:
    case Kind::PushButton:
        widget = new QPushButton(text, &dialog);
        break;
    case Kind::Edit: {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setFrame(control.style & style::WS_BORDER);
        widget = edit;
        break;
    }
    case Kind::Static: {
        auto* label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setProperty("noPrefix", bool(control.style & style::SS_NOPREFIX));
        label->setAlignment(StaticAlignment(control.style));
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case Kind::GroupBox: {
        auto* group = new QGroupBox(text, &dialog);
        group->setAlignment(GroupTitleAlignment(control.style));
        widget = group;
        break;
    }
    case Kind::CheckBox:
        widget = new QCheckBox(text, &dialog);
        break;
    case Kind::Icon:
    case Kind::Bitmap:
        widget = BuildPicture(control, dialog, units, resources);
        break;
    case Kind::HotKey:
        widget = BuildHotKey(control, dialog, resources);
        break;
    case Kind::ListView: {
        // A report-style list: whole rows, one chosen at a time, no tree.
        auto* list = new QTreeWidget(&dialog);
        list->setRootIsDecorated(false);
        list->setItemsExpandable(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setFrameShape(
            control.style & style::WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        list->header()->setSectionsMovable(false);
        widget = list;
        break;
    }
    }

    widget->setFont(dialog.font());
    if (control.kind != Kind::Icon && control.kind != Kind::Bitmap) {
        widget->setGeometry(units.Map(control.x, control.y, control.cx, control.cy));
    }
    ApplyFocusPolicy(widget, control);
    widget->setEnabled(!(control.style & style::WS_DISABLED));
    if (!(control.style & style::WS_VISIBLE)) {
        widget->hide();
    }
    PairWithLabel(widget, dialog);
    return widget;
}

} // namespace platform
