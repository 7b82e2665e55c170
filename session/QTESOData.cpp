/*
 * Loads the table of quick-time games, one QTEData per record, through the same strict import as
 * the other tables, with fields matched by column index.
 */
#include "session/QTESOData.h"

#include "engine/assets/CsvTableImport.h"

bool QTESOData::Import() {
  // One header line, then 7 columns: indexes 0 to 6 below must cover the same count.
  return engine::CsvTableImport::Strict(csv(), 1, 7, dataList_QTE,
                                        [](engine::CsvRecordReader& r, QTEData& d) {
                                          d.QTEName = r.Text(0);
                                          d.Time = r.Float(1, "Time");
                                          d.GoalCount = r.Int(2, "GoalCount");
                                          d.CurrentGameNameIndex_CN1 = r.Text(3);
                                          d.CurrentGameNameIndex_CN2 = r.Text(4);
                                          d.CurrentGameNameIndex_JP1 = r.Text(5);
                                          d.CurrentGameNameIndex_JP2 = r.Text(6);
                                        });
}
