#pragma once
// The confirmed operations: one row per request flag, {flag, question, operation}, in the order
// the questions are looked up. Read by the confirmation window (commands/confirmation.cpp) only.

#include "core/confirmation_requests.h" // RequestFlag

struct ConfirmedOperation {
    RequestFlag flag;
    void (*question)(); // writes string_confirmation from the parameters as they are now
    void (*run)();      // the operation, parameters read again
    // The save window's rows: after OK the window that asked opens again, fresh, even where the
    // operation closed it (a save, a load, an import's reset). Other rows leave closed what they
    // closed.
    bool reopens_asking_window = false;
};

constexpr int NB_CONFIRMED_OPERATIONS = 93;
// Row n (1..92) of the table, nullptr outside.
const ConfirmedOperation* confirmed_operation(int n);
// The first row whose flag is set, in question order or in operation order; nullptr when none.
const ConfirmedOperation* first_requested_question();
const ConfirmedOperation* first_requested_operation();
void clear_request_flags();
