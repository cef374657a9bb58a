// The price inputs a shape answers: machining time, infill amount, fill colours and tools.
// Until they are built, a shape counts nothing.
#include "core/shape.h"

int CShape::CountFillColors() const { return 0; }

int CShape::GetFillColorIndex() const { return 0; }

double CShape::GetInfillAmount(CArray<CTool>*) { return 0; }

double CShape::GetMachiningTime(CArray<CTool>*, double, int) { return 0; }

int CShape::CountTools() const { return 0; }
