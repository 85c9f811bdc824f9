#pragma once
// An entry field holds at most maxLength() characters, and QLineEdit quietly
// keeps whatever part of a paste or of typing fits. A number cut short is
// another number, so such an edit is undone whole and said so on standard
// error, in the words of the other reports.

class QLineEdit;

namespace ui {

// `field_name` names the field in the report ("year field").
void undo_edits_past_capacity(QLineEdit& field, const char* field_name);

} // namespace ui
