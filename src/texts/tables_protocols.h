#pragma once
// Texts of the safety check, the blood-pressure check and their protocol chooser.
#include "texts/texttable.h"

const TextTabelle& texte_frmSecControl();
const TextTabelle& texte_frmBlutdruck();
const TextTabelle& texte_frmBlutdruckAbfrage();
