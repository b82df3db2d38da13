# Builds the mail-merge template from its readable parts.
#   cmake -DPAGE=page.rtf.in -DROW=row.rtf.in -DOUTPUT=DXCC_record_sheet.doc -P make_template.cmake
# The page's @ROWS@ becomes 25 copies of the row, each but the first led by a NEXT field, the
# way a letter merge puts several records on one page. Lines starting with %% are dropped.
set(rows_per_page 25)
set(next_field "{\\field{\\*\\fldinst NEXT}{\\fldrslt }}")

function(read_source path result)
    file(READ ${path} text)
    string(REPLACE "\r\n" "\n" text "\n${text}")
    string(REGEX REPLACE "\n%%[^\n]*" "" text "${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

read_source(${PAGE} page)
read_source(${ROW} row)
set(rows "")
foreach(n RANGE 1 ${rows_per_page})
    if(n EQUAL 1)
        string(REPLACE "@NEXT@" "" one "${row}")
    else()
        string(REPLACE "@NEXT@" "${next_field}" one "${row}")
    endif()
    string(APPEND rows "${one}")
endforeach()
string(REPLACE "@ROWS@\n" "${rows}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
