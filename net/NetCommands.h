#pragma once

// Sent as a command to the open network dialog when its connection breaks.
constexpr unsigned ID_CONNECTION_BROKEN = 1013;

// Results of the network dialogs besides IDOK (1) and IDCANCEL (2).
constexpr int IDNET_BROKEN = 1010;    // the connection broke while the dialog was open
constexpr int IDNET_ACCEPT = 1011;    // this client accepted an offer
constexpr int IDNET_ACCEPTED = 1012;  // the invited player accepted this client's offer
constexpr int IDNET_WITHDRAWN = 1014; // the proposer withdrew its offer
