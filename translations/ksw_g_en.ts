<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>DeflectionControls</name>
    <message>
        <source>Прогиб</source>
        <translation>Deflection</translation>
    </message>
    <message>
        <source>Деформированная форма конструкции вместо эпюр</source>
        <translation>The deflected shape of the structure instead of the curves</translation>
    </message>
    <message>
        <source> пикс.</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Наибольшее перемещение на рисунке, пикселей</source>
        <translation>The largest displacement in the picture, pixels</translation>
    </message>
    <message>
        <source>Анимация</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Гармоническое движение формы (F8)</source>
        <translation>The shape moving harmonically (F8)</translation>
    </message>
</context>
<context>
    <name>FieldNumber</name>
    <message>
        <source>%1: %2 — нужна частота 0 или больше (рад/с).</source>
        <translation>%1: %2 — a frequency of 0 or more is needed (rad/s).</translation>
    </message>
    <message>
        <source>число слишком велико или слишком мало по модулю.</source>
        <translation>the number is too large or too small in magnitude.</translation>
    </message>
    <message>
        <source>не число.</source>
        <translation>not a number.</translation>
    </message>
</context>
<context>
    <name>FigureExport</name>
    <message>
        <source>Рисунок для файла «%1» построить не удалось.</source>
        <translation>The picture for the file “%1” could not be made.</translation>
    </message>
</context>
<context>
    <name>FileExport</name>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>читающая сторона закрыла канал</source>
        <translation>the reading end closed the pipe</translation>
    </message>
    <message>
        <source>Файл «%1» не удалось записать: %2.</source>
        <translation>The file “%1” could not be written: %2.</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseTexts</name>
    <message>
        <source>Кривые: %1, нагрузка %2(t)</source>
        <translation>Curves: %1, load %2(t)</translation>
    </message>
    <message>
        <source>; шарнир передаёт: %1</source>
        <translation>; the hinge transmits: %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>; податливости %1: %2</source>
        <translation>; compliances %1: %2</translation>
    </message>
    <message>
        <source>; разбиение ×%1</source>
        <translation>; refinement ×%1</translation>
    </message>
    <message>
        <source>Отменено: %1 из %2 точек.</source>
        <translation>Cancelled: %1 of %2 points.</translation>
    </message>
    <message>
        <source>Готово: %1 точек, резонансов %2.</source>
        <translation>Done: %1 points, %2 resonances.</translation>
    </message>
    <message>
        <source> Собственных частот, не возбуждаемых нагрузкой: %1.</source>
        <translation> Natural frequencies the load does not excite: %1.</translation>
    </message>
    <message>
        <source> Собственных частот, возбуждение которых не определено: %1.</source>
        <translation> Natural frequencies whose excitation is undetermined: %1.</translation>
    </message>
    <message>
        <source> Не рассчитано точек: %1.</source>
        <translation> Points not computed: %1.</translation>
    </message>
    <message>
        <source> Собственные частоты не подсчитаны (%1): найдены просмотром, возможны пропуски.</source>
        <translation> Natural frequencies not counted (%1): found by scanning, some may be missed.</translation>
    </message>
    <message>
        <source> Собственные частоты не найдены: %1</source>
        <translation> Natural frequencies not found: %1</translation>
    </message>
    <message>
        <source>Поле «до»: частота должна быть больше, чем в поле «w от».</source>
        <translation>Field “to”: the frequency must be larger than in the field “w from”.</translation>
    </message>
    <message>
        <source>Поле «w от»: при лог. шаге частота должна быть больше 0.</source>
        <translation>Field “w from”: with a log. step the frequency must be above 0.</translation>
    </message>
    <message>
        <source>Поле «w от»: при лог. шаге отношение «до» к «w от» слишком велико — увеличьте «w от».</source>
        <translation>Field “w from”: with a log. step the ratio of “to” to “w from” is too large — increase “w from”.</translation>
    </message>
    <message>
        <source>Поля «w от» и «до»: шаг между частотами слишком велик — сузьте диапазон.</source>
        <translation>Fields “w from” and “to”: the step between the frequencies is too large — narrow the range.</translation>
    </message>
    <message>
        <source>Поле «точек»: диапазон слишком узок для %1 различных частот — расширьте его или уменьшите число точек.</source>
        <translation>Field “points”: the range is too narrow for %1 distinct frequencies — widen it or lower the number of points.</translation>
    </message>
    <message>
        <source>Поля «w от», «до», «точек»: %1</source>
        <translation>Fields “w from”, “to”, “points”: %1</translation>
    </message>
    <message>
        <source>Кривые: %1 (файл конструкции)</source>
        <translation>Curves: %1 (structure file)</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseWindow</name>
    <message>
        <source>Поле «%1»</source>
        <translation>Field “%1”</translation>
    </message>
    <message>
        <source>Частотная характеристика</source>
        <translation>Frequency response</translation>
    </message>
    <message>
        <source>Enter: расчёт для входных данных главного окна. Клик по графику: расчёт на этой частоте в главном окне. Протяжка: увеличение, правая кнопка: уменьшение, двойной клик или Home: весь диапазон. Ctrl+S: кривые в CSV, Ctrl+Shift+S: рисунок (PNG, SVG, PDF).</source>
        <translation>Enter: compute for the inputs of the main window. Click on the chart: a run at that frequency in the main window. Drag: zoom in, right button: zoom out, double click or Home: the whole range. Ctrl+S: the curves as CSV, Ctrl+Shift+S: the picture (PNG, SVG, PDF).</translation>
    </message>
    <message>
        <source>лог. шаг</source>
        <translation>log. step</translation>
    </message>
    <message>
        <source>лог. ось</source>
        <translation>log. axis</translation>
    </message>
    <message>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Расчёт</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Кривые: ещё не рассчитаны.</source>
        <translation>Curves: not computed yet.</translation>
    </message>
    <message>
        <source>w от</source>
        <translation>w from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>рад/с, точек</source>
        <translation>rad/s, points</translation>
    </message>
    <message>
        <source>Лог. шаг начинается выше 0: «w от» = %1.</source>
        <translation>A log. step starts above 0: “w from” = %1.</translation>
    </message>
    <message>
        <source>Поле «w от»</source>
        <translation>Field “w from”</translation>
    </message>
    <message>
        <source>Поле «до»</source>
        <translation>Field “to”</translation>
    </message>
    <message>
        <source>точек</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Поле «точек»: нужно целое число от 2 до 1000000.</source>
        <translation>Field “points”: a whole number from 2 to 1000000 is needed.</translation>
    </message>
    <message>
        <source>Расчёт...</source>
        <translation>Computing...</translation>
    </message>
    <message>
        <source>Отменено: %1 из %2 точек.</source>
        <translation>Cancelled: %1 of %2 points.</translation>
    </message>
    <message>
        <source>Поиск собственных частот...</source>
        <translation>Searching for natural frequencies...</translation>
    </message>
    <message>
        <source>Расчёт прерван.</source>
        <translation>The computation was interrupted.</translation>
    </message>
    <message>
        <source>Сначала «Расчёт»: клик выбирает частоту рассчитанных кривых.</source>
        <translation>First “Compute”: a click chooses a frequency of computed curves.</translation>
    </message>
    <message>
        <source>Главное окно: расчёт для этих кривых на %1 = %2 %3.</source>
        <translation>Main window: a run for these curves at %1 = %2 %3.</translation>
    </message>
    <message>
        <source>Сохранять нечего: сначала нажмите «Расчёт».</source>
        <translation>Nothing to save: press “Compute” first.</translation>
    </message>
    <message>
        <source>Сохранить характеристику</source>
        <translation>Save the frequency response</translation>
    </message>
    <message>
        <source>Сохранить рисунок характеристики</source>
        <translation>Save the picture of the frequency response</translation>
    </message>
</context>
<context>
    <name>FrequencyUnit</name>
    <message>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>рад/с</source>
        <translation>rad/s</translation>
    </message>
</context>
<context>
    <name>HingeDialog</name>
    <message>
        <source>Шарнир</source>
        <translation>Hinge</translation>
    </message>
    <message>
        <source>Узел 1-2</source>
        <translation>Joint 1-2</translation>
    </message>
</context>
<context>
    <name>LaterWindows</name>
    <message>
        <source>Внимание: шарнир, податливости или параметры модели в главном окне изменены после расчёта кривых; главное окно считает с текущими.</source>
        <translation>Note: the hinge, the compliances or the model parameters of the main window changed after the curves were computed; the main window computes with the current ones.</translation>
    </message>
    <message>
        <source>Шарнир, податливости или параметры модели изменены после расчёта кривых: нажмите «Расчёт» в окне частотной характеристики, чтобы увидеть форму этого тона.</source>
        <translation>The hinge, the compliances or the model parameters changed after the curves were computed: press “Compute” in the frequency response window to see the shape of this mode.</translation>
    </message>
</context>
<context>
    <name>LinkCompliancesDialog</name>
    <message>
        <source>  Б-Ш 1 </source>
        <translation>  Link 1 </translation>
    </message>
    <message>
        <source>  Б-Ш 2 </source>
        <translation>  Link 2 </translation>
    </message>
    <message>
        <source>  Б-Ш 3 </source>
        <translation>  Link 3 </translation>
    </message>
    <message>
        <source>Податливости Б-Ш</source>
        <translation>Link compliances</translation>
    </message>
</context>
<context>
    <name>ListingWindow</name>
    <message>
        <source>Результатов пока нет: выполните расчёт, затем нажмите F4.</source>
        <translation>No results yet: run a computation, then press F4.</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save the table</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>KSW_T без сопротивлений</source>
        <translation>KSW_T without damping</translation>
    </message>
    <message>
        <source>Открыть конструкцию</source>
        <translation>Open a structure</translation>
    </message>
    <message>
        <source>Файлы конструкций (*.json);;Все файлы (*)</source>
        <translation>Structure files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Конструкция не открыта, показана прежняя:
%1</source>
        <translation>The structure was not opened, the one before is shown:
%1</translation>
    </message>
    <message>
        <source>Ctrl+R читает заново открытый файл конструкции, а показана конструкция %1</source>
        <translation>Ctrl+R reads an opened structure file again, but the structure %1 is shown</translation>
    </message>
    <message>
        <source>Расчёт %1 при w = %2 рад/с не удался: %3.</source>
        <translation>The run of %1 at w = %2 rad/s failed: %3.</translation>
    </message>
    <message>
        <source>Анимация показывает прогиб конструкции из файла: откройте её (Ctrl+O)</source>
        <translation>The animation shows the deflection of a structure from a file: open one (Ctrl+O)</translation>
    </message>
    <message>
        <source>Анимации нужен результат: нажмите Start или выберите тон в F6</source>
        <translation>The animation needs a result: press Start or choose a mode in F6</translation>
    </message>
    <message>
        <source>Файл конструкции не сохранён: %1</source>
        <translation>The structure file was not saved: %1</translation>
    </message>
    <message>
        <source>Файл конструкции не сохранён: он изменён на диске после открытия; откройте его заново</source>
        <translation>The structure file was not saved: it was changed on disk after it was opened; open it again</translation>
    </message>
</context>
<context>
    <name>MainWindowForm</name>
    <message>
        <source>F4 - Числовой вывод результатов</source>
        <translation>F4 - Numeric listing of the results</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>F5 - Изменение параметров  узлов</source>
        <translation>F5 - Parameters of the joints</translation>
    </message>
    <message>
        <source>F6 - Частотная характеристика</source>
        <translation>F6 - Frequency response</translation>
    </message>
    <message>
        <source>Дробление сегментов</source>
        <translation>Segment refinement</translation>
    </message>
    <message>
        <source>Каждый сегмент каждого стержня делится на k равных частей</source>
        <translation>Every segment of every rod is cut into k equal parts</translation>
    </message>
    <message>
        <source>F7 - Параметры модели</source>
        <translation>F7 - Model parameters</translation>
    </message>
</context>
<context>
    <name>MainWindowPicture</name>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>Нет тона %1 при этой частоте</source>
        <translation>No mode %1 at this frequency</translation>
    </message>
</context>
<context>
    <name>ModelParamsWindow</name>
    <message>
        <source>Параметры модели</source>
        <translation>Model parameters</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Н·м</source>
        <translation>N·m</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>%1: %2 — нужно число больше 0.</source>
        <translation>%1: %2 — a number above 0 is needed.</translation>
    </message>
    <message>
        <source>Площадь сечения</source>
        <translation>Cross-section area</translation>
    </message>
    <message>
        <source>м²</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>Момент инерции сечения (полярный: вдвое больше)</source>
        <translation>Second moment of area (the polar one: twice as large)</translation>
    </message>
    <message>
        <source>м⁴</source>
        <translation>m⁴</translation>
    </message>
    <message>
        <source>Модуль упругости</source>
        <translation>Young&apos;s modulus</translation>
    </message>
    <message>
        <source>Н/м²</source>
        <translation>N/m²</translation>
    </message>
    <message>
        <source>Модуль сдвига</source>
        <translation>Shear modulus</translation>
    </message>
    <message>
        <source>Плотность</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>кг/м³</source>
        <translation>kg/m³</translation>
    </message>
    <message>
        <source>Амплитуда нагрузки</source>
        <translation>Load amplitude</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Язык (после перезапуска):</source>
        <translation>Language (after a restart):</translation>
    </message>
</context>
<context>
    <name>NaturalFrequencyList</name>
    <message>
        <source>%1: расчёт не удался (%2), точек: %3</source>
        <translation>%1: the computation failed (%2), points: %3</translation>
    </message>
    <message>
        <source> (тонов: %1)</source>
        <translation> (modes: %1)</translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation>Resonance</translation>
    </message>
    <message>
        <source>Не возбуждается нагрузкой</source>
        <translation>Not excited by the load</translation>
    </message>
    <message>
        <source>Возбуждение не определено</source>
        <translation>Excitation undetermined</translation>
    </message>
    <message>
        <source>Резонансы</source>
        <translation>Resonances</translation>
    </message>
    <message>
        <source>Не возбуждаются нагрузкой</source>
        <translation>Not excited by the load</translation>
    </message>
    <message>
        <source>Не удалось сосчитать собственные частоты от %1 до %2 %3 (%4): там они найдены просмотром и могут быть пропущены.</source>
        <translation>The natural frequencies from %1 to %2 %3 could not be counted (%4): there they were found by scanning and may be missed.</translation>
    </message>
    <message>
        <source>найдена с относительной точностью %1</source>
        <translation>found to a relative accuracy of %1</translation>
    </message>
    <message>
        <source>Собственная частота, %1. Выбор: форма тона в главном окне.</source>
        <translation>Natural frequency, %1. Choosing it: the mode shape in the main window.</translation>
    </message>
    <message>
        <source>    тон %1 из %2</source>
        <translation>    mode %1 of %2</translation>
    </message>
    <message>
        <source>Выбор: форма этого тона в главном окне.</source>
        <translation>Choosing it: the shape of this mode in the main window.</translation>
    </message>
</context>
<context>
    <name>ProgramSession</name>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Вид нагрузки</source>
        <translation>Kind of load</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Дробление сегментов</source>
        <translation>Segment refinement</translation>
    </message>
    <message>
        <source>Положение окна</source>
        <translation>Window position</translation>
    </message>
    <message>
        <source>Запомненный сеанс не прочитан: файл %1 повреждён или записан не этой программой. Программа начинает со значений по умолчанию.</source>
        <translation>The remembered session was not read: the file %1 is damaged or was not written by this program. The program starts from the defaults.</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Часть запомненного сеанса не прочитана: эти значения взяты по умолчанию, остальное восстановлено.
</source>
        <translation>Part of the remembered session was not read: these values are the defaults, the rest is restored.
</translation>
    </message>
    <message>
        <source>Вернуть все входные данные к значениям по умолчанию? Вариант, нагрузка, частота, шарнир, податливости, дробление, параметры модели (F7) и диапазон F6 будут заменены, и вариант &quot;A&quot; будет рассчитан заново.</source>
        <translation>Put every input back to its default? The variant, the load, the frequency, the hinge, the compliances, the refinement, the model parameters (F7) and the range of F6 will be replaced, and the variant &quot;A&quot; will be computed again.</translation>
    </message>
    <message>
        <source>Шарнир, %1</source>
        <translation>Hinge, %1</translation>
    </message>
    <message>
        <source>Файл конструкции</source>
        <translation>Structure file</translation>
    </message>
    <message>
        <source>Открытые файлы конструкций</source>
        <translation>Opened structure files</translation>
    </message>
    <message>
        <source>Поворот рисунка</source>
        <translation>Turn of the picture</translation>
    </message>
    <message>
        <source>Наклон рисунка</source>
        <translation>Tilt of the picture</translation>
    </message>
    <message>
        <source>Масштаб прогиба</source>
        <translation>Scale of the deflection</translation>
    </message>
    <message>
        <source>Файл конструкции %1 не найден: показана конструкция &quot;A&quot;.</source>
        <translation>The structure file %1 was not found: the structure &quot;A&quot; is shown.</translation>
    </message>
</context>
<context>
    <name>ResponsePanels</name>
    <message>
        <source>%1 = %2 %3 при %4</source>
        <translation>%1 = %2 %3 at %4</translation>
    </message>
    <message>
        <source>Перемещения, м</source>
        <translation>Displacements, m</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Углы, рад</source>
        <translation>Angles, rad</translation>
    </message>
    <message>
        <source>рад</source>
        <translation>rad</translation>
    </message>
    <message>
        <source>Силы, Н</source>
        <translation>Forces, N</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Моменты, Н·м</source>
        <translation>Moments, N·m</translation>
    </message>
    <message>
        <source>Н·м</source>
        <translation>N·m</translation>
    </message>
</context>
<context>
    <name>SolverFailureText</name>
    <message>
        <source>система вырождена при этой частоте (нулевой ведущий элемент)</source>
        <translation>the system is singular at this frequency (a zero pivot)</translation>
    </message>
    <message>
        <source>деление на ноль в арифметике с плавающей точкой</source>
        <translation>a division by zero in floating-point arithmetic</translation>
    </message>
    <message>
        <source>недопустимая операция в арифметике с плавающей точкой</source>
        <translation>an invalid operation in floating-point arithmetic</translation>
    </message>
    <message>
        <source>переполнение в арифметике с плавающей точкой</source>
        <translation>an overflow in floating-point arithmetic</translation>
    </message>
    <message>
        <source>Расчёт &quot;%1&quot; при w = %2 рад/с не удался: %3.</source>
        <translation>The run of &quot;%1&quot; at w = %2 rad/s failed: %3.</translation>
    </message>
</context>
<context>
    <name>StructureChooser</name>
    <message>
        <source>Конструкция…</source>
        <translation>Structure…</translation>
    </message>
    <message>
        <source>Открыть файл конструкции (Ctrl+O); Ctrl+R - прочитать его снова</source>
        <translation>Open a structure file (Ctrl+O); Ctrl+R - read it again</translation>
    </message>
</context>
<context>
    <name>StructureJointsDialog</name>
    <message>
        <source>Узлы и нагрузки конструкции</source>
        <translation>Joints and loads of the structure</translation>
    </message>
    <message>
        <source>Ctrl+S - сохранить файл конструкции с этими значениями</source>
        <translation>Ctrl+S - save the structure file with these values</translation>
    </message>
    <message>
        <source>Шарнир %1</source>
        <translation>Hinge %1</translation>
    </message>
    <message>
        <source>Связь %1</source>
        <translation>Link %1</translation>
    </message>
    <message>
        <source>Податливость %1</source>
        <translation>Compliance %1</translation>
    </message>
    <message>
        <source>Амплитуды нагрузок</source>
        <translation>Amplitudes of the loads</translation>
    </message>
    <message>
        <source>%1 на %2, x = %3 m</source>
        <translation>%1 on %2, x = %3 m</translation>
    </message>
    <message>
        <source>Связь %1, %2</source>
        <translation>Link %1, %2</translation>
    </message>
    <message>
        <source>Связь %1, %2: податливость не может быть отрицательной</source>
        <translation>Link %1, %2: a compliance cannot be negative</translation>
    </message>
</context>
<context>
    <name>SweepJob</name>
    <message>
        <source>Расчёт не удалось запустить: %1</source>
        <translation>The computation could not be started: %1</translation>
    </message>
</context>
<context>
    <name>UserPrompts</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Для этого расчёта не хватает памяти.</source>
        <translation>There is not enough memory for this computation.</translation>
    </message>
    <message>
        <source>Команда не выполнена по неизвестной причине.</source>
        <translation>The command failed for an unknown reason.</translation>
    </message>
    <message>
        <source>Расчёт не удался: %1.</source>
        <translation>The computation failed: %1.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Сеанс не удалось запомнить в файле «%1».</source>
        <translation>The session could not be saved in the file “%1”.</translation>
    </message>
</context>
</TS>
