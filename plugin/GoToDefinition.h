// The menu command that goes from the name at the caret to its definition:
// a function of the page, or the file of a component or custom tag in the
// page's folder, which the editor then opens. When there is nothing to go
// to, the status bar says why.
#pragma once

void GoToDefinition();
