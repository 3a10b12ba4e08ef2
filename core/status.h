#pragma once
// The status line: every operation writes its result or error here (most messages start ">>").

constexpr int STATUS_LINE_SIZE = 256;
extern char string_Last_Order[STATUS_LINE_SIZE];

// Formats into the status line, always terminated, cut to fit. Texts from the operator go in
// as arguments ("%s"), never as the format.
void status_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The status line as it stands, copied whole: a text another thread is writing is read before
// or after that write, never half of it. The copy is terminated after the line's last byte,
// even where a writer left the line unterminated.
void status_line_copy(char (&out)[STATUS_LINE_SIZE + 1]);
