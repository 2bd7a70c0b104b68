	.code16gcc
	.text
	.section	.rodata.str1.1,"aMS",@progbits,1
.LC0:
	.string	"only the cold code's"
.LC1:
	.string	"shared"
	.section	.startup,"ax",@progbits
	.globl	_start
	.type	_start, @function
_start:
	movl	$.LC1, %eax
	pushw	$0
	callw	report
	movl	$report, %ecx
	calll	*%ecx
	movl	Table, %edx
	callw	ColdUnpack
	ret
	.size	_start, .-_start
	.section	.rodata.Table,"a"
	.align 4
	.type	Table, @object
	.size	Table, 4
Table:
	.long	report
	.section	.cold.text,"ax",@progbits
	.type	report, @function
report:
	movl	$.LC0, %eax
	movl	$.LC1, %edx
	movl	.L4(,%eax,4), %eax
	jmp	*%eax
.L3:
	ret
	.size	report, .-report
	.section	.rodata.report,"a"
	.align 4
.L4:
	.long	.L3
	.long	.L3
	.section	.text.ColdUnpack,"ax",@progbits
	.globl	ColdUnpack
	.type	ColdUnpack, @function
ColdUnpack:
	retw
	.size	ColdUnpack, .-ColdUnpack
