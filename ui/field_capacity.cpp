#include "ui/field_capacity.h"

#include "ui/failed_callback.h"

#include <QLineEdit>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace ui {

namespace {

// The field's text as of its last whole edit, the part of a refused edit
// that fit, and whether that edit is waiting to be undone.
struct field_state {
    QString accepted;
    std::optional<QString> refused;
    bool undoing = false;
};

void report_refusal(const QLineEdit& field, const char* field_name)
{
    // The field counts UTF-16 code units; a user counts characters, and
    // only a character outside the Basic Multilingual Plane takes two.
    const std::string message = "that edit would pass the field's "
        + std::to_string(field.maxLength())
        + " characters (an emoji or a rare kanji counts as two), so the field keeps its "
          "earlier text";
    report_on_standard_error(field_name, message.c_str());
}

} // namespace

void undo_edits_past_capacity(QLineEdit& field, const char* field_name)
{
    auto state = std::make_shared<field_state>();
    state->accepted = field.text();

    // QLineEdit says inputRejected while the part that fit is already in its
    // text, and textChanged right after; the edit is undone there, before
    // anything else can read the field. undo() takes back just that edit,
    // so the user's earlier edits stay in the undo history.
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, state, field_name](const QString& text) {
                         if (!state->undoing && state->refused == text && text != state->accepted) {
                             // Redo brings the refused edit back: it is refused again.
                             report_refusal(field, field_name);
                             state->undoing = true;
                         }
                         if (!state->undoing) {
                             state->accepted = text;
                             return;
                         }
                         state->undoing = false;
                         state->refused = text;
                         field.undo();
                     });
    QObject::connect(&field, &QLineEdit::inputRejected, &field, [&field, state, field_name] {
        report_refusal(field, field_name);
        // Typing into a full field changes nothing, and no textChanged follows.
        state->undoing = field.text() != state->accepted;
    });
}

} // namespace ui
