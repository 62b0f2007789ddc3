// net_match: the messages of a running network match: kills, scores, laps, the match clock and
// chat.
//
// Until the match messages exist nothing is sent. Main thread only.
#pragma once

// Sends a chat line to the other players (the sender's own copy is not posted here); nothing is
// sent yet.
void NetSendChat(const char* text);
