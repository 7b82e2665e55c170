/*
 * Loads one language's plea dialogue, one QTEUIData per record, with fields matched by column
 * index.
 */
#include "session/QTEUISOData.h"

#include "engine/assets/CsvTableImport.h"

bool QTEUISOData::Import() {
  return engine::CsvTableImport::Strict(csv(), 1, 5, dataList_QTEUI,
                                        [](engine::CsvRecordReader& r, QTEUIData& d) {
                                          // Index stays text, so a lookup has to compare it with
                                          // "0" or "1", not with a number.
                                          d.Index = r.Text(0);
                                          d.Dialogue = r.Text(1);
                                          d.Button_Perfect = r.Text(2);
                                          d.Button_General = r.Text(3);
                                          d.Button_Barely = r.Text(4);
                                        });
}
