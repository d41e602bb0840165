// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "accessibility.h"
#include "accessible_field.h"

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
  // Where the description and the error message are said (aria-describedby,
  // aria-errormessage), made where there is one.
  val Description = val::undefined();
  val Error = val::undefined();
  // What was last written, so that nothing unchanged is written again: each write is a
  // change the browser passes on to its screen readers.
  std::string Name, DescriptionText, ErrorText, Box, Invalid, ValueNow, ValueMin, ValueMax;
};

// Qt's update handler and the elements' listeners are plain functions: the application
// holds the mirror, where they find it, for as long as the window lives.
class TPageMirror : public QObject {
  Q_OBJECT

public:
  TPageMirror(QWidget* window) : QObject(qApp), window_(window)
  {
    const val document = val::global("document");
    root_ = document.call<val>("getElementById", std::string("accessible"));
    notice_ = document.call<val>("getElementById", std::string("notice"));
    canvas_ = document.call<val>("getElementById", std::string("qtcanvas"));
    if (root_.isNull() || root_.isUndefined()) return;
    Build();
    QAccessible::installUpdateHandler(&TPageMirror::Updated);
    // The browser's focus leaving the program, and coming back to its canvas.
    const val moved = val::module_property("kantenrollerFocusMoved");
    for (const val& holder : {root_, canvas_}) {
      if (holder.isNull() || holder.isUndefined()) continue;
      holder.call<void>("addEventListener", std::string("focusout"), moved);
      holder.call<void>("addEventListener", std::string("focusin"), moved);
    }
    // It starts on the page, not in the program, though Qt gives its canvas the focus as it
    // shows the window: the first Tab goes to the first control, not past it.
    QTimer::singleShot(0, this, [this] {
      if (val::global("document")["activeElement"].strictlyEquals(canvas_)) canvas_.call<void>("blur");
      FocusMoved();
    });
  }

  static TPageMirror* Of()
  {
    return qApp != nullptr ? qApp->findChild<TPageMirror*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  }

  static void Updated(QAccessibleEvent* event)
  {
    if (TPageMirror* mirror = Of()) mirror->Changed(event);
  }

  // Said in the live region, politely: emptied first, so that the same words said again
  // are heard again.
  void Notice(const QString& text)
  {
    if (notice_.isNull() || notice_.isUndefined()) return;
    notice_.set("textContent", std::string());
    QTimer::singleShot(100, this, [this, said = Utf8(text)] { notice_.set("textContent", said); });
  }

  // The browser's focus moved into, within or out of the program. Out of it, the window
  // shows no focus: a mark painted in the canvas while the focus is on the page around
  // it would be a second one. Back on the canvas, the control that had it has it again.
  void FocusMoved()
  {
    const val active = val::global("document")["activeElement"];
    // Qt's own text input (the page marks it) types for the window too.
    const bool inside = !active.isNull() && !active.isUndefined() &&
                        (active.strictlyEquals(canvas_) || root_.call<bool>("contains", active) ||
                         active.call<bool>("hasAttribute", std::string("data-program-input")));
    QWidget* focused = QApplication::focusWidget();
    if (!inside && focused != nullptr && focused->window() == window_) {
      left_ = focused;
      focused->clearFocus();
      const val marked = root_.call<val>("querySelector", std::string("[data-focus]"));
      if (!marked.isNull()) marked.call<void>("removeAttribute", std::string("data-focus"));
    } else if (inside && active.strictlyEquals(canvas_) && focused == nullptr && left_ != nullptr) {
      if (!left_->window()->isActiveWindow()) left_->window()->activateWindow();
      left_->setFocus(Qt::OtherFocusReason);
    }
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
    FollowTabOrder();
    for (TMirrored& node : nodes_) Refresh(node);
  }

  // Tab walks the elements in the page's order: each that takes the focus is moved, where
  // need be, to follow the one before it in the window's Tab order (the picture, made
  // first, is last in it), from the first control on.
  void FollowTabOrder()
  {
    val previous = val::undefined();
    for (QWidget* widget = window_->nextInFocusChain(); widget != nullptr && widget != window_;
         widget = widget->nextInFocusChain()) {
      if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
      const TMirrored* node = Find(widget);
      if (node == nullptr) continue;
      // Bit 4 of compareDocumentPosition: the element follows the previous one.
      if (!previous.isUndefined() && !(previous.call<int>("compareDocumentPosition", node->Element) & 4))
        previous.call<void>("after", node->Element);
      previous = node->Element;
    }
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
    if (tag != "label") element.set("tabIndex", accessible->state().focusable ? 0 : -1);
    // A label's words name its field (aria-label): the label itself is no second name a
    // screen reader reads beside it.
    if (tag == "label") element.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    // Each element hears what it can be asked: a click where it has one (a screen reader
    // calls the picture clickable where it hears one).
    std::vector<const char*> types;
    if (tag == "button" || role == QAccessible::CheckBox) types.push_back("click");
    if (role == QAccessible::SpinBox || role == QAccessible::EditableText) types.insert(types.end(), {"input", "keydown"});
    if (tag != "label") types.push_back("focus");
    const val listener = val::module_property("kantenrollerAccessibleEvent");
    for (const char* type : types) element.call<void>("addEventListener", std::string(type), listener);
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
    // A field is named by its label's words.
    if (role == QAccessible::StaticText) {
      if (node.Name != Utf8(name)) {
        node.Name = Utf8(name);
        node.Element.set("textContent", node.Name);
      }
      for (const auto& [labelled, relation] : accessible->relations(QAccessible::Labelled)) {
        if (TMirrored* field = Find(labelled->object())) Set(*field, &TMirrored::Name, "aria-label", node.Name);
      }
    } else if (role == QAccessible::Button) {
      if (node.Name != Utf8(name)) {
        const bool renamed = !node.Name.empty();
        node.Name = Utf8(name);
        node.Element.set("textContent", node.Name);
        // Firefox tells the new name of the focused button; Orca's web script does not
        // say it ("Simulation" becoming "Abbruch"), so the page says it.
        if (renamed && node.Element.strictlyEquals(val::global("document")["activeElement"])) Notice(name);
      }
    } else if (role != QAccessible::SpinBox && role != QAccessible::EditableText) {
      Set(node, &TMirrored::Name, "aria-label", Utf8(name));
    }
    // A field says its range; where its text is out of it or no number, it is invalid,
    // and its error message says what is drawn instead. A screen reader says both when it
    // comes to the field; neither is spoken as it changes with each digit typed.
    if (const auto* field = dynamic_cast<TAccessibleField*>(accessible)) {
      Describe(node, node.Description, Utf8(field->Range()), "description", "aria-describedby",
               &TMirrored::DescriptionText);
      const std::optional<QString> error = field->OutOfRange();
      Describe(node, node.Error, error ? Utf8(*error) : std::string(), "error", "aria-errormessage",
               &TMirrored::ErrorText);
      Set(node, &TMirrored::Invalid, "aria-invalid", error ? std::string("true") : std::string());
    } else {
      Describe(node, node.Description, Utf8(accessible->text(QAccessible::Description)), "description",
               "aria-describedby", &TMirrored::DescriptionText);
    }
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
      Set(node, &TMirrored::ValueNow, "aria-valuenow", number->currentValue().toString().toStdString());
      Set(node, &TMirrored::ValueMin, "aria-valuemin", number->minimumValue().toString().toStdString());
      Set(node, &TMirrored::ValueMax, "aria-valuemax", number->maximumValue().toString().toStdString());
    }
    Place(node, accessible->rect());
  }

  // A text an element refers to by an attribute (its description, its error message),
  // held in an unseen element of its own, made where there is a text.
  void Describe(TMirrored& node, val& holder, const std::string& text, const char* suffix,
                const char* attribute, std::string TMirrored::*kept)
  {
    if (node.*kept == text) return;
    node.*kept = text;
    if (holder.isUndefined()) {
      if (text.empty()) return;
      const val document = val::global("document");
      holder = document.call<val>("createElement", std::string("span"));
      holder.set("id", node.Element["id"].as<std::string>() + "-" + suffix);
      holder.set("hidden", true);
      root_.call<void>("appendChild", holder);
      node.Element.call<void>("setAttribute", std::string(attribute), holder["id"]);
    }
    holder.set("textContent", text);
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
  val notice_ = val::undefined();
  val canvas_ = val::undefined();
  std::vector<TMirrored> nodes_;
  bool rebuildPending_ = false;
  // The control that had the focus when the browser's focus left the program.
  QPointer<QWidget> left_;
};

void AccessibleEvent(val event)
{
  if (TPageMirror* mirror = TPageMirror::Of()) mirror->Acted(event);
}

void FocusMoved(val)
{
  // The focus has moved by the time the next task runs; during focusout it is nowhere.
  QTimer::singleShot(0, qApp, [] {
    if (TPageMirror* mirror = TPageMirror::Of()) mirror->FocusMoved();
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(kantenroller_accessibility)
{
  emscripten::function("kantenrollerAccessibleEvent", &AccessibleEvent);
  emscripten::function("kantenrollerFocusMoved", &FocusMoved);
}

void ExposeAccessibility(QWidget* window)
{
  if (TPageMirror::Of() != nullptr || !QAccessible::isActive()) return;
  auto* mirror = new TPageMirror(window);
  QObject::connect(window, &QObject::destroyed, mirror, [mirror] {
    QAccessible::installUpdateHandler(nullptr);
    mirror->deleteLater();
  });
}

void MendAccessibilityBridge() {}

void Announce(const QString& text)
{
  if (TPageMirror* mirror = TPageMirror::Of()) mirror->Notice(text);
}

#include "page_accessibility.moc"
