/*
 * Edits UTF-8 text at a caret counted in code points and mirrors it to a label. Insert, OnKey and
 * SetValue change the text and caret together, keeping the caret between 0 and the code point
 * count, and then call Show. The static selection and current are shared by all inputs and own
 * nothing.
 */
#include "engine/ui/UIInput.h"

#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/ui/UILabel.h"

namespace engine {

ENGINE_COMPONENT(UIInput);

void UIInput::Describe(Fields& f) {
    f("label", &UIInput::label);
    f("characterLimit", &UIInput::characterLimit);
    f("onSubmit", &UIInput::onSubmit);
    f("value", &UIInput::text);
}

UIInput* UIInput::selection = nullptr;
UIInput* UIInput::current = nullptr;

namespace {
// Byte offset of the code point at `index`.
size_t ByteOffset(const std::string& s, size_t index) { return CodePointPrefix(s, index).size(); }
}  // namespace

void UIInput::Awake() {
    // Only widgets with a collider are hit by the pointer, so without this a click could not
    // select the input.
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->collider = true;
    if (!label) label = Ref<UILabel>(object()->GetComponentInChildren<UILabel>(true));
    caretPos = CodePointCount(text);
    Show();
}

// Only the selection is dropped here: a submit handler that disables its input still finds it in
// current.
void UIInput::OnDisable() {
    if (selection == this) selection = nullptr;
}
void UIInput::OnDestroy() {
    if (selection == this) selection = nullptr;
    if (current == this) current = nullptr;
}

void UIInput::Show() {
    // The value is shown as typed: brackets are not read as mark-up.
    if (UILabel* l = label.get()) {
        l->supportEncoding = false;
        l->text = text;
    }
}

void UIInput::SetValue(std::string v) {
    if (characterLimit > 0 && CodePointCount(v) > static_cast<size_t>(characterLimit)) v = CodePointPrefix(v, characterLimit);
    text = std::move(v);
    caretPos = CodePointCount(text);
    Show();
}

// Selecting replaces the previous selection without notice to it. Deselecting an input that is not
// selected leaves the other one's selection alone.
void UIInput::Select(bool on) {
    if (on) {
        if (!isActiveAndEnabled()) return;
        selection = this;
    } else if (selection == this) {
        selection = nullptr;
    }
}

void UIInput::Insert(std::string_view utf8) {
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r') add += c;  // one line only
    if (add.empty()) return;
    size_t have = CodePointCount(text), adding = CodePointCount(add);
    if (characterLimit > 0) {
        // Leaving here also keeps the unsigned subtraction below from wrapping. With a limit of 10
        // and 8 present, 5 typed code points are cut to 2.
        if (have >= static_cast<size_t>(characterLimit)) return;
        if (have + adding > static_cast<size_t>(characterLimit)) {
            add = CodePointPrefix(add, characterLimit - have);
            adding = CodePointCount(add);
        }
    }
    // std::string works in bytes, so the caret is converted: after a two-byte character, caret 1
    // is byte 2.
    text.insert(ByteOffset(text, caretPos), add);
    caretPos += adding;
    Show();
}

void UIInput::OnKey(UIKey key) {
    size_t count = CodePointCount(text);
    switch (key) {
        case UIKey::Backspace:
            if (caretPos > 0) {
                // The byte range spans one whole code point, so a multi-byte character is never
                // split.
                size_t from = ByteOffset(text, caretPos - 1), to = ByteOffset(text, caretPos);
                text.erase(from, to - from);
                --caretPos;
            }
            break;
        case UIKey::Delete:
            if (caretPos < count) {
                size_t from = ByteOffset(text, caretPos), to = ByteOffset(text, caretPos + 1);
                text.erase(from, to - from);
            }
            break;
        case UIKey::Left: if (caretPos > 0) --caretPos; break;
        case UIKey::Right: if (caretPos < count) ++caretPos; break;
        case UIKey::Home: caretPos = 0; break;
        case UIKey::End: caretPos = count; break;
        // Return edits nothing, so the label needs no refresh here; a handler that calls SetValue
        // refreshes it there.
        case UIKey::Return: Submit(); return;
    }
    Show();
}

void UIInput::Submit() {
    // Saved so that nested submits unwind: if A's handler submits B, current is A again once B's
    // handlers finish.
    UIInput* previous = current;
    current = this;
    onSubmit.Invoke();
    current = previous;
}

}  // namespace engine
