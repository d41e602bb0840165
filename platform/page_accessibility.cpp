// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_accessibility.h"

#include <string>
#include <vector>

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

using emscripten::val;

std::string Utf8(const QString& text)
{
  return text.toStdString();
}

// One accessible object and its element.
struct TMirrored {
  QPointer<QObject> Object;
  val Element = val::undefined();
  // Where the description is said (aria-describedby), made where there is one.
  val Description = val::undefined();
  // What was last written, so that nothing unchanged is written again: each write is a
  // change the browser passes on to its screen readers.
  std::string Name, DescriptionText, Box;
};

class TPageMirror {
public:
  explicit TPageMirror(QWidget* window) : window_(window)
  {
    const val document = val::global("document");
    root_ = document.call<val>("getElementById", std::string("accessible"));
    if (root_.isNull() || root_.isUndefined()) return;
    Build();
    QAccessible::installUpdateHandler(&TPageMirror::Updated);
  }

  static TPageMirror* Instance;

  static void Updated(QAccessibleEvent* event)
  {
    if (Instance == nullptr) return;
    Instance->Changed(event);
  }

  // An element's event: done to the widget as the same act on the canvas does.
  void Acted(const val& event)
  {
    const val target = event["currentTarget"];
    const int index = std::stoi(target["dataset"]["node"].as<std::string>());
    if (index < 0 || index >= int(nodes_.size())) return;
    TMirrored& node = nodes_[std::size_t(index)];
    QAccessibleInterface* accessible = Interface(node);
    if (accessible == nullptr) return;
    const std::string type = event["type"].as<std::string>();
    QAccessibleActionInterface* actions = accessible->actionInterface();
    if (type == "click" && accessible->role() == QAccessible::CheckBox) {
      // The browser has toggled the box by now, by a key, a screen reader or a click.
      const bool wanted = target["checked"].as<bool>();
      if (wanted != bool(accessible->state().checked) && actions != nullptr)
        actions->doAction(QAccessibleActionInterface::toggleAction());
      Refresh(node);
    } else if (type == "click") {
      if (actions != nullptr) actions->doAction(QAccessibleActionInterface::pressAction());
    } else if (type == "input" && accessible->editableTextInterface() != nullptr) {
      const int count = accessible->textInterface() != nullptr ? accessible->textInterface()->characterCount() : 0;
      accessible->editableTextInterface()->replaceText(
          0, count, QString::fromStdString(target["value"].as<std::string>()));
      Refresh(node);
    } else if (type == "keydown") {
      const std::string key = event["key"].as<std::string>();
      if ((key == "ArrowUp" || key == "ArrowDown") && actions != nullptr &&
          accessible->valueInterface() != nullptr) {
        event.call<void>("preventDefault");
        actions->doAction(key == "ArrowUp" ? QAccessibleActionInterface::increaseAction()
                                           : QAccessibleActionInterface::decreaseAction());
      }
    } else if (type == "focus") {
      // As Tab moves the focus in the window, so that the window marks it as the
      // keyboard's.
      auto* widget = qobject_cast<QWidget*>(node.Object);
      if (widget == nullptr || widget->hasFocus()) return;
      // Qt marks a focus as the keyboard's only within its own Tab key's event.
      widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      if (!widget->window()->isActiveWindow()) widget->window()->activateWindow();
      widget->setFocus(Qt::TabFocusReason);
    }
  }

private:
  QAccessibleInterface* Interface(const TMirrored& node) const
  {
    return node.Object.isNull() ? nullptr : QAccessible::queryAccessibleInterface(node.Object);
  }

  // Elements made anew for the whole tree, in its order: the order Tab walks.
  void Build()
  {
    // The elements and their descriptions are all the root holds.
    nodes_.clear();
    root_.set("innerHTML", std::string());
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    if (window == nullptr) return;
    root_.call<void>("setAttribute", std::string("role"), std::string("group"));
    root_.call<void>("setAttribute", std::string("aria-label"), Utf8(window->text(QAccessible::Name)));
    for (int i = 0; i < window->childCount(); ++i) Add(window->child(i));
    for (TMirrored& node : nodes_) Refresh(node);
  }

  void Add(QAccessibleInterface* accessible)
  {
    if (accessible == nullptr || accessible->object() == nullptr) return;
    if (accessible->state().invisible) return;
    const QAccessible::Role role = accessible->role();
    const val document = val::global("document");
    std::string tag = "div";
    switch (role) {
      case QAccessible::SpinBox:
      case QAccessible::EditableText:
      case QAccessible::CheckBox:
        tag = "input";
        break;
      case QAccessible::Button:
        tag = "button";
        break;
      case QAccessible::StaticText:
        tag = "label";
        break;
      default:
        break;
    }
    // What is not a control (a panel, the arrows' pair) is no element: its children are.
    if (tag == "div" && role != QAccessible::Graphic) {
      for (int i = 0; i < accessible->childCount(); ++i) Add(accessible->child(i));
      return;
    }
    val element = document.call<val>("createElement", tag);
    const int index = int(nodes_.size());
    element.set("id", "accessible-" + std::to_string(index));
    element["dataset"].set("node", std::to_string(index));
    if (role == QAccessible::SpinBox) {
      element.set("type", std::string("text"));
      element.call<void>("setAttribute", std::string("role"), std::string("spinbutton"));
      element.call<void>("setAttribute", std::string("inputmode"), std::string("numeric"));
      element.call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
    } else if (role == QAccessible::EditableText) {
      element.set("type", std::string("text"));
    } else if (role == QAccessible::CheckBox) {
      element.set("type", std::string("checkbox"));
    } else if (tag == "button") {
      element.set("type", std::string("button"));
    } else if (role == QAccessible::Graphic) {
      element.call<void>("setAttribute", std::string("role"), std::string("img"));
    }
    // Only what takes the keyboard's focus in the window is on Tab's way.
    if (tag == "button" || tag == "input")
      element.set("tabIndex", accessible->state().focusable ? 0 : -1);
    const val listener = val::module_property("kantenrollerAccessibleEvent");
    for (const char* type : {"click", "input", "keydown", "focus"})
      element.call<void>("addEventListener", std::string(type), listener);
    root_.call<void>("appendChild", element);
    TMirrored node;
    node.Object = accessible->object();
    node.Element = element;
    nodes_.push_back(node);
  }

  TMirrored* Find(QObject* object)
  {
    for (TMirrored& node : nodes_)
      if (node.Object == object) return &node;
    return nullptr;
  }

  void Changed(QAccessibleEvent* event)
  {
    switch (event->type()) {
      case QAccessible::ObjectCreated:
      case QAccessible::ObjectDestroyed:
      case QAccessible::ObjectShow:
      case QAccessible::ObjectHide:
      case QAccessible::ObjectReorder:
        // Made anew once the window has settled, not once per event.
        if (!rebuildPending_ && event->object() != nullptr && event->object()->isWidgetType() &&
            static_cast<QWidget*>(event->object())->window() == window_) {
          rebuildPending_ = true;
          QTimer::singleShot(0, window_, [this] {
            rebuildPending_ = false;
            Build();
          });
        }
        return;
      case QAccessible::LocationChanged:
        // The window laid out anew (a device turned): every element to its control's place.
        if (event->object() == window_) {
          for (TMirrored& node : nodes_) Refresh(node);
          return;
        }
        break;
      default:
        break;
    }
    TMirrored* node = Find(event->object());
    if (node == nullptr) return;
    Refresh(*node);
    if (event->type() == QAccessible::Focus) Focused(*node);
  }

  // The browser's focus follows the window's, while it is among these elements (a
  // keyboard or a screen reader walking them); a click on the canvas keeps it there.
  void Focused(TMirrored& node)
  {
    const val active = val::global("document")["activeElement"];
    const val previous = root_.call<val>("querySelector", std::string("[data-focus]"));
    if (!previous.isNull()) previous.call<void>("removeAttribute", std::string("data-focus"));
    node.Element.call<void>("setAttribute", std::string("data-focus"), std::string(""));
    if (!active.isNull() && root_.call<bool>("contains", active) && !active.strictlyEquals(node.Element))
      node.Element.call<void>("focus");
  }

  void Set(TMirrored& node, std::string TMirrored::*kept, const char* attribute, const std::string& value)
  {
    if (node.*kept == value) return;
    node.*kept = value;
    if (value.empty())
      node.Element.call<void>("removeAttribute", std::string(attribute));
    else
      node.Element.call<void>("setAttribute", std::string(attribute), value);
  }

  void Refresh(TMirrored& node)
  {
    QAccessibleInterface* accessible = Interface(node);
    if (accessible == nullptr || node.Element.isUndefined()) return;
    const QAccessible::Role role = accessible->role();
    const QString name = accessible->text(QAccessible::Name);
    // A field is named by its label, which points at it.
    if (role == QAccessible::StaticText) {
      if (node.Name != Utf8(name)) {
        node.Name = Utf8(name);
        node.Element.set("textContent", node.Name);
      }
      for (const auto& [labelled, relation] : accessible->relations(QAccessible::Labelled)) {
        if (const TMirrored* field = Find(labelled->object()))
          node.Element.set("htmlFor", field->Element["id"]);
      }
    } else if (role == QAccessible::Button) {
      if (node.Name != Utf8(name)) {
        node.Name = Utf8(name);
        node.Element.set("textContent", node.Name);
      }
    } else if (role != QAccessible::SpinBox && role != QAccessible::EditableText) {
      Set(node, &TMirrored::Name, "aria-label", Utf8(name));
    }
    Describe(node, Utf8(accessible->text(QAccessible::Description)));
    // The element's own state is compared: the browser changes it before the program.
    if (role == QAccessible::CheckBox) {
      const bool checked = accessible->state().checked;
      if (node.Element["checked"].as<bool>() != checked) node.Element.set("checked", checked);
    }
    if (QAccessibleTextInterface* text = accessible->textInterface()) {
      const std::string value = Utf8(text->text(0, text->characterCount()));
      if (node.Element["value"].as<std::string>() != value) node.Element.set("value", value);
    }
    if (QAccessibleValueInterface* number = accessible->valueInterface()) {
      node.Element.call<void>("setAttribute", std::string("aria-valuenow"), number->currentValue().toString().toStdString());
      node.Element.call<void>("setAttribute", std::string("aria-valuemin"), number->minimumValue().toString().toStdString());
      node.Element.call<void>("setAttribute", std::string("aria-valuemax"), number->maximumValue().toString().toStdString());
    }
    Place(node, accessible->rect());
  }

  void Describe(TMirrored& node, const std::string& description)
  {
    if (node.DescriptionText == description) return;
    node.DescriptionText = description;
    if (node.Description.isUndefined()) {
      if (description.empty()) return;
      const val document = val::global("document");
      node.Description = document.call<val>("createElement", std::string("span"));
      node.Description.set("id", node.Element["id"].as<std::string>() + "-description");
      node.Description.set("hidden", true);
      root_.call<void>("appendChild", node.Description);
      node.Element.call<void>("setAttribute", std::string("aria-describedby"), node.Description["id"]);
    }
    node.Description.set("textContent", description);
  }

  // In hundredths of the window, so that the box follows the canvas to any fitted size.
  void Place(TMirrored& node, const QRect& rect)
  {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    if (window == nullptr) return;
    const QRect frame = window->rect();
    if (frame.isEmpty()) return;
    const auto share = [](int part, int whole) { return std::to_string(100.0 * part / whole) + "%"; };
    const std::string box = "left:" + share(rect.x() - frame.x(), frame.width()) +
                            ";top:" + share(rect.y() - frame.y(), frame.height()) +
                            ";width:" + share(rect.width(), frame.width()) +
                            ";height:" + share(rect.height(), frame.height());
    if (node.Box == box) return;
    node.Box = box;
    node.Element.call<void>("setAttribute", std::string("style"), box);
  }

  QPointer<QWidget> window_;
  val root_ = val::undefined();
  std::vector<TMirrored> nodes_;
  bool rebuildPending_ = false;
};

TPageMirror* TPageMirror::Instance = nullptr;

void AccessibleEvent(val event)
{
  if (TPageMirror::Instance != nullptr) TPageMirror::Instance->Acted(event);
}

}  // namespace

EMSCRIPTEN_BINDINGS(kantenroller_accessibility)
{
  emscripten::function("kantenrollerAccessibleEvent", &AccessibleEvent);
}

void MirrorAccessibilityIntoPage(QWidget* window)
{
  if (TPageMirror::Instance != nullptr || !QAccessible::isActive()) return;
  TPageMirror::Instance = new TPageMirror(window);
  QObject::connect(window, &QObject::destroyed, [] {
    QAccessible::installUpdateHandler(nullptr);
    delete TPageMirror::Instance;
    TPageMirror::Instance = nullptr;
  });
}
