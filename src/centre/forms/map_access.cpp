/*
 * Gives the accessibility framework a tree for the map widget: one MapAccess for the map and one
 * PlaceAccess for each place in PictureMap::ReadingOrder. InstallMapAccess registers the factory
 * that makes a MapAccess, which in turn makes its children on demand and remembers their ids.
 * Child indices are positions in the reading order throughout, not place numbers, and ChildIndexOf
 * converts between the two. The places hold no state of their own, and ReportFocusedPlace
 * announces focus changes by the same indices.
 */
#include "centre/forms/map_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <array>

#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "shell/forms/qt_helpers.h"

namespace kestrum {

namespace {

// The index of a place among the map's children (-1 for none).
int ChildIndexOf(int place) {
    const std::vector<int>& order = PictureMap::ReadingOrder();
    const auto it = std::find(order.begin(), order.end(), place);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// One place of the map. It has no object of its own: it reads the map.
class PlaceAccess : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Map is a QPointer, which turns null when the widget is destroyed. An interface that outlives
    // the map then reports itself invalid, and the methods that read the map test the pointer
    // first.
    PlaceAccess(PictureMap* map, int place) : Map(map), Place(place) {}

    bool isValid() const override { return !Map.isNull(); }
    // With no QObject behind it, the framework can't find or drop this interface by object;
    // MapAccess registers and deletes it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Map); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QStr(PlaceName(Place)) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!Map)
            return {};
        // The place is clipped to the visible part of the widget before it is turned into screen
        // coordinates, so a place scrolled or zoomed partly out reports only what can be seen.
        const QRect on = Map->PlaceOnScreen(Place).intersected(Map->rect());
        return QRect(Map->mapToGlobal(on.topLeft()), on.size());
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!Map)
            return s;
        s.focusable = true;
        // Both conditions are needed: the map keeps a focus place even while another widget has
        // the keyboard.
        s.focused = Map->hasFocus() && Map->FocusPlace() == Place;
        s.invisible = !Map->isVisible();
        s.disabled = !Map->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast to the action base must happen before the conversion to void*, because with two
        // base classes that base may lie at a different address from this.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& name) override {
        if (!Map)
            return;
        if (name == pressAction()) {
            Map->EnterPlace(Place);
        } else if (name == setFocusAction()) {
            // The widget must have the keyboard focus as well as the place, or state() wouldn't
            // report the place as focused.
            Map->setFocus(Qt::OtherFocusReason);
            Map->SetFocusPlace(Place);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{"Return"} : QStringList{};
    }

  private:
    QPointer<PictureMap> Map;
    int Place;
};

// The map: its children are the places, made when first asked for and
// kept by the framework's cache until the map goes.
class MapAccess : public QAccessibleWidget {
  public:
    explicit MapAccess(PictureMap* map) : QAccessibleWidget(map, QAccessible::Grouping) {}
    // Deletes the registered children by id, since they have no QObject whose end would remove
    // them. An id of 0 marks a child that was never asked for.
    ~MapAccess() override {
        for (const QAccessible::Id id : Ids)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(PictureMap::ReadingOrder().size()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Ids is mutable so that this const method can fill it. The first request registers a new
        // PlaceAccess, which the framework's cache then owns; later requests look it up by the
        // same id, so a place keeps one interface.
        QAccessible::Id& id = Ids[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new PlaceAccess(Map(), PictureMap::ReadingOrder()[static_cast<std::size_t>(index)]));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only children already made are compared; any other interface can't be one of ours, and
        // asking for it here creates nothing.
        for (int i = 0; i < childCount(); ++i)
            if (Ids[static_cast<std::size_t>(i)] &&
                QAccessible::accessibleInterface(Ids[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const PictureMap* map = Map();
        // Undoes the map's shift and scale. With an origin of (10, 20) and a zoom of 2, the widget
        // point (110, 60) becomes (50, 20) on the map. A result that isn't in the reading order
        // gives index -1, for which child() returns null.
        const QPointF at = (QPointF(map->mapFromGlobal(QPoint(x, y))) - map->Origin()) / map->Zoom();
        return child(ChildIndexOf(PlaceAt(static_cast<float>(at.x()), static_cast<float>(at.y()))));
    }

    QAccessibleInterface* focusChild() const override {
        const PictureMap* map = Map();
        return map->hasFocus() ? child(ChildIndexOf(map->FocusPlace())) : nullptr;
    }

  private:
    PictureMap* Map() const { return static_cast<PictureMap*>(widget()); }
    // Has one entry fewer than PlaceCount; child() indexes it by reading order, so that order must
    // not grow longer than this.
    mutable std::array<QAccessible::Id, PlaceCount - 1> Ids{};
};

// Returns null for objects of other classes, which leaves them to the framework's other factories.
QAccessibleInterface* MapAccessFactory(const QString&, QObject* object) {
    if (auto* map = qobject_cast<PictureMap*>(object))
        return new MapAccess(map);
    return nullptr;
}

} // namespace

void InstallMapAccess() {
    // A static local is initialised only on the first call, so the factory is installed once
    // however often this runs.
    static const bool installed = [] {
        QAccessible::installFactory(&MapAccessFactory);
        return true;
    }();
    (void)installed;
}

void ReportFocusedPlace(PictureMap* map) {
    const int index = ChildIndexOf(map->FocusPlace());
    // An index of -1 in the event would mean the map itself rather than a place, so nothing is
    // sent.
    if (index < 0)
        return;
    QAccessibleEvent event(map, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

} // namespace kestrum
